// The rules of the route exchange's shared block: runs, publishing and delivering.
#include "exchange/Block.h"

#include "exchange/Pelcan.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace exchange {

namespace {
const int kMagic = 0x4B565831;  // "KVX1"

void CopyRoute(int* pTarget, const int (&nSource)[kRouteCars][kRouteSteps])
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
    block.nNoteKind = 0;
    SharedStore(block.nPublished, 0);
    SharedStore(block.nDelivered, 0);
}

bool ReadNumber(const std::string& str, size_t nFrom, size_t nTo, int* pnValue)
{
    if (nFrom >= nTo || nTo - nFrom > 9)
        return false;
    int nValue = 0;
    for (size_t i = nFrom; i < nTo; ++i) {
        if (str[i] < '0' || str[i] > '9')
            return false;
        nValue = nValue * 10 + (str[i] - '0');
    }
    *pnValue = nValue;
    return true;
}
} // namespace

const char* const kBlockName = "Exchange";
const char* const kLockName = "ExchangeLock";
const char* const kViewerName = "ViewerAlive";
const char* const kDeliveredName = "Delivered";
const char* const kRunVariable = "KORVANE_RUN";

std::string RunningName(int nRun)
{
    return "SolverRunning." + std::to_string(nRun);
}

std::string RunTag(int nViewer, int nRun)
{
    return std::to_string(nViewer) + "." + std::to_string(nRun);
}

bool ParseRunTag(const std::string& strTag, int* pnViewer, int* pnRun)
{
    size_t nDot = strTag.find('.');
    return nDot != std::string::npos && ReadNumber(strTag, 0, nDot, pnViewer) &&
           ReadNumber(strTag, nDot + 1, strTag.size(), pnRun);
}

void SetUpBlock(CExchangeBlock& block)
{
    if (IsSetUp(block))
        return;
    std::memset(&block, 0, sizeof block);
    block.nInterval = 5;
    block.nSize = sizeof block;
    SharedStore(block.nMagic, kMagic);
}

int BeginRun(CExchangeBlock& block, int nViewer, int nInterval, int nLastRun)
{
    const int kLastRunNumber = 999999999;
    int nBase = block.nRun;
    if (nBase < nLastRun || nBase > kLastRunNumber)
        nBase = nLastRun;
    int nRun = nBase >= kLastRunNumber ? 1 : nBase + 1;
    // A solver checks the header before it joins; the sets' slot is only ever read through its low bit.
    block.nSize = sizeof block;
    block.nNewest &= 1;
    SharedStore(block.nViewer, nViewer);
    SharedStore(block.nRun, nRun);
    SharedStore(block.bFinish, 0);
    SharedStore(block.nAttachedRun, 0);
    SharedStore(block.nInterval, nInterval);
    ForgetSets(block);
    SharedStore(block.nMagic, kMagic);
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
        SharedStore(block.nDelivered, block.nPublished);
        return kRouteSet;
    }
    // Only a result that a solver can report leaves the block: anything else read there is no set.
    int nResult = block.nResult == kRouteNoSolution || block.nResult == kRouteComparisonLimit ? block.nResult : kRouteNone;
    block.nResult = kRouteNone;
    return nResult;
}

bool IsSetUp(const CExchangeBlock& block)
{
    return SharedLoad(block.nMagic) == kMagic && block.nSize == static_cast<int>(sizeof block);
}

bool AttachToRun(CExchangeBlock& block, int nViewer, int nRun)
{
    if (!IsSetUp(block) || block.nRun != nRun || block.nViewer != nViewer)
        return false;
    SharedStore(block.nAttachedRun, nRun);
    return true;
}

bool PublishSet(CExchangeBlock& block, int nRun, const CRouteSet& set)
{
    if (block.nRun != nRun)
        return false;
    int nSlot = (block.nNewest & 1) ^ 1;
    std::memcpy(&block.sets[nSlot], &set, sizeof set);
    block.nNewest = nSlot;
    // Never equal to nDelivered after a wrap either: it only has to differ from the last delivery.
    SharedStore(block.nPublished, block.nPublished == INT_MAX ? 1 : block.nPublished + 1);
    return true;
}

bool ReportResult(CExchangeBlock& block, int nRun, int nResult)
{
    if (block.nRun != nRun)
        return false;
    block.nResult = nResult;
    return true;
}

bool LeaveNote(CExchangeBlock& block, int nRun, int nKind, const std::string& strText)
{
    if (block.nRun != nRun || nKind <= 0)
        return false;
    size_t nLength = std::min(strText.size(), static_cast<size_t>(kNoteSize - 1));
    // A character is never cut in two: the continuation bytes of one cut at its end go with it.
    if (nLength < strText.size())
        while (nLength > 0 && (static_cast<unsigned char>(strText[nLength]) & 0xC0) == 0x80)
            --nLength;
    std::memcpy(block.szNote, strText.data(), nLength);
    block.szNote[nLength] = '\0';
    block.nNoteKind = nKind;
    return true;
}

int TakeNote(CExchangeBlock& block, char* pszText, int nSize)
{
    const int nKind = block.nNoteKind == kNoteProblemUnreadable || block.nNoteKind == kNoteFileUnwritten
                          ? block.nNoteKind
                          : 0;
    block.nNoteKind = 0;
    if (nSize <= 0)
        return nKind;
    int nOut = 0;
    if (nKind) {
        // Whatever wrote the block, what leaves it is text: whole UTF-8 characters, the line ends kept and
        // any other control character a space, up to the first NUL or the end of the room.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(block.szNote);
        const unsigned char* pEnd = p + kNoteSize;
        while (p < pEnd && *p) {
            int nBytes = *p < 0x80 ? 1 : (*p & 0xE0) == 0xC0 ? 2 : (*p & 0xF0) == 0xE0 ? 3 : (*p & 0xF8) == 0xF0 ? 4 : 0;
            bool bWhole = nBytes > 0 && p + nBytes <= pEnd;
            for (int i = 1; bWhole && i < nBytes; ++i)
                bWhole = (p[i] & 0xC0) == 0x80;
            // Over-long forms and code points past Unicode's last are no characters either.
            if (bWhole && nBytes == 2 && *p < 0xC2)
                bWhole = false;
            if (bWhole && nBytes == 3 && *p == 0xE0 && p[1] < 0xA0)
                bWhole = false;
            if (bWhole && nBytes == 3 && *p == 0xED && p[1] >= 0xA0)
                bWhole = false;
            if (bWhole && nBytes == 4 && ((*p == 0xF0 && p[1] < 0x90) || *p > 0xF4 || (*p == 0xF4 && p[1] >= 0x90)))
                bWhole = false;
            if (!bWhole) {
                ++p;
                continue;
            }
            if (nOut + nBytes > nSize - 1)
                break;
            if (nBytes == 1 && (*p < 0x20 || *p == 0x7F) && *p != '\n')
                pszText[nOut++] = ' ';
            else
                for (int i = 0; i < nBytes; ++i)
                    pszText[nOut++] = static_cast<char>(p[i]);
            p += nBytes;
        }
    }
    pszText[nOut] = '\0';
    return nKind;
}

bool FinishWanted(const CExchangeBlock& block, int nRun)
{
    return SharedLoad(block.nRun) != nRun || SharedLoad(block.bFinish) != 0;
}

bool AllTaken(const CExchangeBlock& block)
{
    return SharedLoad(block.nDelivered) == SharedLoad(block.nPublished);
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
