// The document, which holds nothing.
#include "app/TarnelDoc.h"

IMPLEMENT_DYNCREATE(CTarnelDoc)

BOOL CTarnelDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }

void CTarnelDoc::Serialize(CArchive&) {}
