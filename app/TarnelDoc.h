// The document: it holds nothing; the problem lives in the application object and the view.
#ifndef APP_TARNELDOC_H
#define APP_TARNELDOC_H

#include "platform/Window.h"

class CTarnelDoc : public CDocument {
    DECLARE_DYNCREATE(CTarnelDoc)
public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};

#endif
