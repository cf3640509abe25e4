/*
 * Drives the hint button's recharge with an IncValue running from 0 to 1. Update advances it,
 * keeps the button disabled below 1 and reports each finished recharge once. DrawSelf wipes the
 * normal frame over the disabled one in proportion to progress.
 */
#include "regenerate_button.h"

#include <cmath>

#include "app/whole_numbers.h"

TStandartRegenerateButton::TStandartRegenerateButton(TMyWindowContainer* parent) : TMyButton(parent) {
    mRecharge.Set(0.0f, 1.0f, kDefaultRechargeTime, false);
    // Starts empty and stopped, so Update keeps the button disabled until SetFull or a finished
    // StartRecharge.
    mRecharge.current = 0.0f;
    mRecharge.finished = true;
    mRecharge.running = false;
}

void TStandartRegenerateButton::StartRecharge() {
    mRecharge.Set(0.0f, 1.0f, std::fabs(mRechargeTime), true);
    mRecharging = true;
}

void TStandartRegenerateButton::SetFull() {
    mRecharge.SetValue(1.0f);
    mRecharging = false;
}

bool TStandartRegenerateButton::Update(float dt) {
    if (!mShown) {
        return false;
    }
    // mRecharging gates the report: SetFull clears it, so a value parked full reports nothing, and
    // clearing it here keeps each recharge to one report.
    if (mRecharge.Update(dt) && mRecharging) {
        mRecharging = false;
        ReportRegenerated();
    }
    mDisabled = mRecharge.current != 1.0f;
    return false;
}

void TStandartRegenerateButton::ReportRegenerated() {
    if (mButtonListener == nullptr ||
        mButtonListener->GetListenerType() != TStandartRegenerateButtonListener::kListenerType) {
        return;
    }
    TMyWindow* parent = GetParentWindow();
    static_cast<TStandartRegenerateButtonListener*>(mButtonListener.Get())
        ->OnRegenerated(parent != nullptr ? parent->mId : -1, parent, mId, this);
}

void TStandartRegenerateButton::DrawSelf() {
    if (!mShown) {
        return;
    }
    TMyButton::DrawSelf();
    if (!mDisabled) {
        return;
    }
    // A width of 0 would mean the whole frame to DrawFrame: the first moments of a recharge draw nothing.
    const int width = WholePixels(static_cast<float>(mStateRects[kNormal].w) * mRecharge.current);
    if (width > 0) {
        DrawFrame(kNormal, width);
    }
}
