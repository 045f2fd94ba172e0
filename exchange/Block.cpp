// The rules of the route exchange's shared block: runs, publishing and delivering.
#include "exchange/Block.h"

#include <climits>
#include <cstring>

namespace exchange {

namespace {
const int kMagic = 0x4B565831;  // "KVX1"

void CopyRoute(int* pTarget, const int (&nSource)[30][200])
{
    if (pTarget)
        std::memcpy(pTarget, nSource, sizeof nSource);
}

void CopyValue(int* pTarget, int nValue)
{
    if (pTarget)
        *pTarget = nValue;
}

void ForgetSets(CExchangeBlock& block)
{
    block.nResult = 0;
    block.nPublished = 0;
    block.nDelivered = 0;
}
} // namespace

const char* const kBlockName = "Exchange";
const char* const kLockName = "ExchangeLock";
const char* const kViewerName = "ViewerAlive";

std::string RunningName(int nRun)
{
    return "SolverRunning." + std::to_string(nRun);
}

void SetUpBlock(CExchangeBlock& block)
{
    if (IsSetUp(block)) {
        BeginRun(block);
        return;
    }
    std::memset(&block, 0, sizeof block);
    block.nInterval = 5;
    block.nSize = sizeof block;
    SharedStore(block.nMagic, kMagic);
}

int BeginRun(CExchangeBlock& block)
{
    int nRun = block.nRun == INT_MAX ? 1 : block.nRun + 1;
    SharedStore(block.nRun, nRun);
    SharedStore(block.bFinish, 0);
    ForgetSets(block);
    return nRun;
}

int Deliver(CExchangeBlock& block, const CRouteTargets& targets)
{
    if (block.nPublished != block.nDelivered) {
        const CRouteSet& set = block.sets[block.nNewest & 1];
        CopyRoute(targets.pRoute, set.nRoute);
        CopyValue(targets.pGeneration, set.nGeneration);
        CopyValue(targets.pTotalTime, set.nTotalTime);
        CopyRoute(targets.pBestRoute, set.nBestRoute);
        CopyValue(targets.pBestGeneration, set.nBestGeneration);
        CopyValue(targets.pShortestTotal, set.nShortestTotal);
        CopyValue(targets.pComparisons, set.nComparisons);
        CopyValue(targets.pRangeStart, set.nRangeStart);
        CopyValue(targets.pAverageTotal, set.nAverageTotal);
        block.nDelivered = block.nPublished;
        return 1;
    }
    int nResult = block.nResult;
    block.nResult = 0;
    return nResult;
}

bool IsSetUp(const CExchangeBlock& block)
{
    return SharedLoad(block.nMagic) == kMagic && block.nSize == static_cast<int>(sizeof block);
}

bool PublishSet(CExchangeBlock& block, int nRun, const CRouteSet& set)
{
    if (block.nRun != nRun)
        return false;
    int nSlot = (block.nNewest & 1) ^ 1;
    std::memcpy(&block.sets[nSlot], &set, sizeof set);
    block.nNewest = nSlot;
    // Never equal to nDelivered after a wrap either: it only has to differ from the last delivery.
    block.nPublished = block.nPublished == INT_MAX ? 1 : block.nPublished + 1;
    return true;
}

bool ReportResult(CExchangeBlock& block, int nRun, int nResult)
{
    if (block.nRun != nRun)
        return false;
    block.nResult = nResult;
    return true;
}

bool FinishWanted(const CExchangeBlock& block, int nRun)
{
    return SharedLoad(block.nRun) != nRun || SharedLoad(block.bFinish) != 0;
}

int SharedLoad(const int& nField)
{
    return __atomic_load_n(&nField, __ATOMIC_ACQUIRE);
}

void SharedStore(int& nField, int nValue)
{
    __atomic_store_n(&nField, nValue, __ATOMIC_RELEASE);
}

} // namespace exchange
