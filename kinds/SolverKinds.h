// The kinds of solver, from their one declaration (SolverKinds.def): the SolverKind that names each in
// code, and its row of what the viewer and the programs need to know of it.
#ifndef KINDS_SOLVERKINDS_H
#define KINDS_SOLVERKINDS_H

// Whether a kind of this build: every product kind, and the test kinds in the native test build only
// (where KORVANE_TEST_KINDS is defined, build-wide).
#define KORVANE_KIND_IN_BUILD_product(...) __VA_ARGS__
#ifdef KORVANE_TEST_KINDS
#define KORVANE_KIND_IN_BUILD_test(...) __VA_ARGS__
#else
#define KORVANE_KIND_IN_BUILD_test(...)
#endif
#define KORVANE_KIND_IS_TEST_product false
#define KORVANE_KIND_IS_TEST_test true

enum class SolverKind {
#define KORVANE_SOLVER_KIND(id, program, name, command, word, menu, interval, search, about, build) \
    KORVANE_KIND_IN_BUILD_##build(k##id, )
#include "kinds/SolverKinds.def"
#undef KORVANE_SOLVER_KIND
};

struct CSolverKind {
    SolverKind kind;
    const char* pszId;           // as the declaration names it, e.g. for test names
    const char* pszProgram;      // the program's file name, started with the shell from the current folder
    const char* pszName;         // the command-line name, and the stem of its best-set and trace files
    unsigned nCommand;           // the run command's identifier
    const char* pszWord;         // in the title while the run goes on
    const char* pszMenuItem;     // its item under 実行, without the accelerator
    const char* pszCannotStart;  // shown when the program cannot be started
    const char* pszNoSolution;   // shown when the solver reports that it found no solution
    int nFixedInterval;          // the only interval of this kind (the run starts with it), or 0: any
    bool bTestOnly;              // a kind of the native test build only
};

// The kinds of this build in the declaration's order, which is the menu's; kSolverKindCount of them.
extern const CSolverKind kSolverKinds[];
extern const int kSolverKindCount;

// The row of a kind; every kind of the build has one.
const CSolverKind& SolverKindRow(SolverKind kind);

#endif
