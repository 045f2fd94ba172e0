// Types and constants of the window layer, beyond the basic types of base/Types.h. The numeric values are
// those of the Win32 API, so the Win32 implementation passes them straight through; each is guarded so that
// windows.h may come first.
//
// Types and macros only: no part of the layer defines anything of this file. The fake gives every value
// the meaning Win32 gives it, as far as it models it.
#ifndef PLATFORM_TYPES_H
#define PLATFORM_TYPES_H

#include "base/Types.h"

#include <cstdint>

typedef unsigned long COLORREF;

#ifndef RGB
#define RGB(r, g, b) ((COLORREF)(((unsigned char)(r) | ((unsigned short)((unsigned char)(g)) << 8)) | (((unsigned long)(unsigned char)(b)) << 16)))
#endif
#ifndef GetRValue
#define GetRValue(c) ((unsigned char)((c) & 0xff))
#define GetGValue(c) ((unsigned char)(((c) >> 8) & 0xff))
#define GetBValue(c) ((unsigned char)(((c) >> 16) & 0xff))
#endif

// Message boxes: nType is one set of buttons ORed with at most one icon. IDOK to IDNO are the answers of
// the boxes, and IDOK and IDCANCEL also those of DoModal.
#ifndef MB_OK
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#endif
#ifndef MB_ICONSTOP
#define MB_ICONSTOP MB_ICONHAND
#endif
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif

// Raster operations.
#ifndef SRCCOPY
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#endif

// Pens.
#ifndef PS_SOLID
#define PS_SOLID 0
#endif

// Show commands (ShowWindow, AfxShellExecute, CWinApp::m_nCmdShow) and the size types of OnSize.
#ifndef SW_HIDE
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#endif
#ifndef SIZE_RESTORED
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#endif

// Window styles used by the program.
#ifndef WS_CAPTION
#define WS_OVERLAPPED 0x00000000L
#define WS_CAPTION 0x00C00000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_CHILD 0x40000000L
#define WS_POPUP 0x80000000L
#define WS_VISIBLE 0x10000000L
#endif
// Dialog template styles that place the dialog themselves.
#ifndef DS_ABSALIGN
#define DS_ABSALIGN 0x01L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#endif
#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L
#endif
#ifndef CBRS_BOTTOM
#define CBRS_BOTTOM 0x00008000L
#endif

// Virtual keys.
#ifndef VK_SPACE
#define VK_SPACE 0x20
#endif

// Button and up-down control messages: all that the fake's controls answer (CWnd::SendMessage).
#ifndef BM_GETCHECK
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#endif
#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#endif
#ifndef UDM_SETRANGE
#define UDM_SETRANGE (0x0400 + 101)
#define UDM_SETPOS (0x0400 + 103)
#define UDM_GETPOS (0x0400 + 104)
#endif
#ifndef MAKELONG
#define MAKELONG(a, b) ((long)(((unsigned short)((a) & 0xffff)) | ((unsigned long)((unsigned short)((b) & 0xffff))) << 16))
#endif
#ifndef LOWORD
#define LOWORD(l) ((unsigned short)((unsigned long)(l) & 0xffff))
#define HIWORD(l) ((unsigned short)(((unsigned long)(l) >> 16) & 0xffff))
#endif

// File dialog flags.
#ifndef OFN_OVERWRITEPROMPT
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#endif

#include "FrameworkIds.h"

#ifndef ERROR_ALREADY_EXISTS
#define ERROR_ALREADY_EXISTS 183L
#endif

#endif
