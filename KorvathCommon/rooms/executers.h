#pragma once
// Click strategies of hidden-object play, shared by every object that names one in "exe" or "hintexe":
// things to find ("xo"), decoys ("xomiss"), finds without the list check ("xodouble"), tool givers
// ("tool", "toolaftertool", "tooltool"), list interactions ("iteraction") and hint texts ("hint").

#include <string>
#include <vector>

#include "objects/object_services.h"

class TXOExecuter : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
};

class TXOMissExecuter : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
};

class TXODoubleScoresExecuter : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
};

class TGiveTool : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
};

class TGiveToolAfterTool : public TExecuter {
public:
    bool RunAfterTool(TObject* object, TMouseEvent* event) override;
};

class TToolToolExecuter : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
    bool RunAfterTool(TObject* object, TMouseEvent* event) override;
};

class TIteractionExecuter : public TExecuter {
public:
    bool RunClick(TObject* object, TMouseEvent* event) override;
};

// The one table of strategies, in this order; names already registered are kept.
void RegisterExecuters();
