/*
 * Reads the help book's pages from XML and draws them in the help window. Each page gathers capped
 * lists of texts, images and frame animations, with places and sizes held within bounds; the book
 * keeps the pages, the current index and one text label reused for every text. The window measures
 * its button row from the previous and next buttons, loads the book and sets the buttons. Each
 * frame, Update advances only the current page's animations, and DrawSelf sets the book's origin
 * before drawing, since every text, image and animation is placed from it.
 */
#include "help_window.h"

#include <tinyxml.h>

#include "app/data_bounds.h"
#include "app/frame_clear.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "graphics/terms.h"

namespace {

// Names the book in the lines of values held at their bounds.
const char* const kOwner = THelpWindow::kBookFile;

// Places within 2^29 pixels, sizes from 0 to 2^29: a page adds a place to its offset, a window to that.
int HoldPlace(long long value, const char* name) {
    return HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, kOwner, name);
}

int HoldSize(long long value, const char* name) {
    return HoldInt(value, 0, kFarBeyondAnyUse, kOwner, name);
}

int ReadPlace(const TiXmlElement* element, const char* name) {
    return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, kOwner);
}

// "x.y.w.h"; false when the text holds no width.
bool ReadTextRect(const TiXmlElement* element, THelpText& text) {
    int values[4] = {0, 0, 0, 0};
    ReadXmlFourInts(element, "rect", ".", values);
    if (values[2] == 0) {
        return false;
    }
    text.mX = HoldPlace(values[0], "rect x");
    text.mY = HoldPlace(values[1], "rect y");
    text.mW = HoldSize(values[2], "rect w");
    text.mH = HoldSize(values[3], "rect h");
    return true;
}

THelpText ReadHelpText(const TiXmlElement* element) {
    THelpText text;
    if (!ReadTextRect(element, text)) {
        text.mX = ReadPlace(element, "x");
        text.mY = ReadPlace(element, "y");
        text.mW = ReadXmlIntWithin(element, "w", 0, 0, kFarBeyondAnyUse, kOwner);
        text.mH = ReadXmlIntWithin(element, "h", 0, 0, kFarBeyondAnyUse, kOwner);
    }
    // The attribute is an id looked up in the terms, not the shown text itself.
    text.mText = GetTerms()->GetWideText(ReadXmlString(element, "id", ""));
    text.mColor = ReadXmlColor(element, "color", TColor{0, 0, 0, 0});
    text.mAlign = ReadXmlInt(element, "align", 0);
    text.mFont = ReadXmlString(element, "font", "");
    text.mFontSize = ReadXmlInt(element, "fontsize", 0);
    return text;
}

} // namespace

void THelpPage::LoadFromXml(const TiXmlElement* element) {
    mDX = ReadPlace(element, "DX");
    mDY = ReadPlace(element, "DY");
    std::vector<TiXmlElement*> children;
    CollectXmlChildrenUpTo(element, "text", kMostHelpPageItems, kOwner, children);
    for (const TiXmlElement* child : children) {
        mTexts.push_back(ReadHelpText(child));
    }
    children.clear();
    CollectXmlChildrenUpTo(element, "image", kMostHelpPageItems, kOwner, children);
    for (const TiXmlElement* child : children) {
        auto image = std::make_unique<StaticImage>();
        image->SetImage(ReadXmlString(child, "image", ""));
        mImages.push_back(std::move(image));
        // Both terms lie within 2^29, so the sum stays within 2^30 and fits an int.
        mImageX.push_back(ReadPlace(child, "x") + mDX);
        mImageY.push_back(ReadPlace(child, "y") + mDY);
    }
    children.clear();
    CollectXmlChildrenUpTo(element, "cadrimage", kMostHelpPageItems, kOwner, children);
    for (const TiXmlElement* child : children) {
        auto animation = std::make_unique<TCadrImage>();
        animation->LoadFromXml(child, true, "");
        mAnimations.push_back(std::move(animation));
        mAnimationX.push_back(ReadPlace(child, "x") + mDX);
        mAnimationY.push_back(ReadPlace(child, "y") + mDY);
    }
}

void THelpPage::RestartAnimations() {
    for (const std::unique_ptr<TCadrImage>& animation : mAnimations) {
        animation->Play(TCadrImage::kEndless);
    }
}

void THelpBook::Load(const std::string& file) {
    // Clearing first means a reload, or an unreadable file, leaves no pages from an earlier load.
    mCurrent = 0;
    mPages.clear();
    if (const TiXmlElement* root = LoadXmlRoot(file)) {
        TXmlRootWalk walk;
        std::vector<TiXmlElement*> pages;
        CollectXmlChildrenUpTo(root, "page", kMostHelpPages, file, pages);
        for (const TiXmlElement* element : pages) {
            auto page = std::make_unique<THelpPage>();
            page->LoadFromXml(element);
            mPages.push_back(std::move(page));
        }
    }
    // Released whether or not the root was read.
    ReleaseXmlRoot();
    // The label exists only from here on, so DrawStill and DrawAnimations draw nothing before Load
    // has run.
    mLabel = std::make_unique<TSimpleTextImage>();
    RestartCurrent();
}

THelpPage* THelpBook::GetPage(int index) const {
    // Any index of an empty book, or out of range, gives null, and every caller checks for it.
    return index >= 0 && index < GetPageCount() ? mPages[static_cast<size_t>(index)].get() : nullptr;
}

void THelpBook::RestartCurrent() {
    if (THelpPage* page = GetPage(mCurrent)) {
        page->RestartAnimations();
    }
}

void THelpBook::NextPage() {
    if (mCurrent + 1 < GetPageCount()) {
        ++mCurrent;
    }
    RestartCurrent();
}

void THelpBook::PrevPage() {
    mCurrent = std::max(0, mCurrent - 1);
    RestartCurrent();
}

void THelpBook::UpdatePage(float dt) {
    if (THelpPage* page = GetPage(mCurrent)) {
        // Only the current page's animations advance; the others hold their frames until a page
        // turn restarts them.
        for (const std::unique_ptr<TCadrImage>& animation : page->mAnimations) {
            animation->Update(dt);
        }
    }
}

void THelpBook::DrawText(const THelpText& text, float alpha) {
    // One label serves every text, so each property is set again before each draw; an empty font
    // name becomes "default".
    mLabel->SetFont(text.mFont.empty() ? "default" : text.mFont);
    mLabel->mColor = text.mColor;
    mLabel->mWidth = text.mW;
    mLabel->mHeight = text.mH;
    // Origin and place are summed in double, so the sum cannot overflow an int before conversion.
    mLabel->mX = WholeNumber(static_cast<double>(mOriginX) + text.mX);
    mLabel->mY = WholeNumber(static_cast<double>(mOriginY) + text.mY);
    mLabel->mAlignment = text.mAlign;
    mLabel->mText = text.mText;
    mLabel->mAlpha = alpha;
    mLabel->DrawSelf();
}

void THelpBook::DrawPage(int index, float alpha) {
    DrawStill(index, alpha);
    DrawAnimations(index, alpha);
}

void THelpBook::DrawStill(int index, float alpha) {
    const THelpPage* page = GetPage(index);
    if (page == nullptr || !mLabel) {
        return;
    }
    for (const THelpText& text : page->mTexts) {
        DrawText(text, alpha);
    }
    for (size_t i = 0; i < page->mImages.size(); ++i) {
        page->mImages[i]->SetPosition(static_cast<float>(mOriginX) + static_cast<float>(page->mImageX[i]),
                                      static_cast<float>(mOriginY) + static_cast<float>(page->mImageY[i]), false);
        page->mImages[i]->Draw(alpha);
    }
}

void THelpBook::DrawAnimations(int index, float alpha) {
    const THelpPage* page = GetPage(index);
    if (page == nullptr || !mLabel) {
        return;
    }
    for (size_t i = 0; i < page->mAnimations.size(); ++i) {
        page->mAnimations[i]->mImage.SetPosition(
            static_cast<float>(mOriginX) + static_cast<float>(page->mAnimationX[i]),
            static_cast<float>(mOriginY) + static_cast<float>(page->mAnimationY[i]), false);
        page->mAnimations[i]->Draw(alpha);
    }
}

THelpWindow::THelpWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, kFile) {
    mId = kWindowId;
    mResult = -1;
    mPrevButton = dynamic_cast<TMyButton*>(FindChildByName("help_prev"));
    mCloseButton = dynamic_cast<TMyButton*>(FindChildByName("help_close"));
    mNextButton = dynamic_cast<TMyButton*>(FindChildByName("help_next"));
    if (mPrevButton != nullptr && mNextButton != nullptr) {
        const int first = mPrevButton->GetCenterX();
        const int last = mNextButton->GetCenterX();
        // The middle is halfway between the outer buttons and the step half their distance, as if
        // Close sat between them: centres 200 and 400 give middle 300, step 100. Without either
        // button the step stays 0 and the row is never re-centred.
        mRowCentreX = (first + last) / 2;
        mRowStep = (last - first) / 2;
    }
    mBook.Load(kBookFile);
    UpdateButtons();
}

bool THelpWindow::Update(float dt) {
    mBook.UpdatePage(dt);
    return TFlyWindow::Update(dt);
}

void THelpWindow::DrawSelf() {
    // Includes the draw offset, and must be set before the key is built and before any drawing.
    mBook.mOriginX = mX + mDrawOffsetX;
    mBook.mOriginY = mY + mDrawOffsetY;
    const int index = mBook.GetCurrentPage();
    const TPageShotKey key{index, mBook.GetPage(index), mBook.mOriginX, mBook.mOriginY, DrawShortcutsSetting()};
    // The page's still part is kept as shown over the panel once the page has stood still for a frame
    // (not while the window flies in); the panel's middle hides the board, so the pixels come back the same.
    const bool steady = key == mShotKey;
    // A changed key drops the old shot and allows one new attempt.
    if (!steady) {
        mPageShot.Reset();
        mShotKey = key;
        mShotTried = false;
    }
    bool shown = false;
    {
        TMiddleShotScope scope(mPageShot);
        TFlyWindow::DrawSelf();
        shown = scope.WasShotShown();
    }
    // A new key's first frame draws live; the next, still steady, draws live and takes the shot
    // once; later frames have the scope show the shot, so the still part is not drawn again.
    if (!shown) {
        TDrawBoundsWatch watch;
        mBook.DrawStill(index, 1.0f);
        if (steady && !mShotTried) {
            mShotTried = true;
            mPageShot.Take(watch);
        }
    }
    // Animations are always drawn live, over the still part or its shot.
    mBook.DrawAnimations(index, 1.0f);
}

void THelpWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton*) {
    switch (buttonId) {
    case kPrevious:
        mBook.PrevPage();
        UpdateButtons();
        break;
    case kClose:
        // The result stays the -1 set in the constructor.
        StartFlyOut();
        break;
    case kNext:
        mBook.NextPage();
        UpdateButtons();
        break;
    default:
        break;
    }
}

void THelpWindow::ShowPage(int page) {
    // Steps forward from the current page, so on a fresh window this reaches index page, stopping
    // at the last; zero or a negative count moves nothing.
    for (int step = 0; step < page; ++step) {
        mBook.NextPage();
    }
    UpdateButtons();
}

void THelpWindow::UpdateButtons() {
    auto show = [](TMyButton* button, bool shown) {
        if (button != nullptr) {
            button->mShown = shown;
            button->mMouseOver = button->mMouseOver && shown;
        }
    };
    // With no pages, count - 1 is -1, so Next is hidden.
    show(mNextButton, mBook.GetCurrentPage() < mBook.GetPageCount() - 1);
    show(mPrevButton, !mSinglePage && mBook.GetCurrentPage() > 0);
    CentreShownButtons();
}

void THelpWindow::CentreShownButtons() {
    if (mRowStep == 0) {
        return;
    }
    std::vector<TMyButton*> shown;
    for (TMyButton* button : {mPrevButton.Get(), mCloseButton.Get(), mNextButton.Get()}) {
        if (button != nullptr && button->mShown) {
            shown.push_back(button);
        }
    }
    // Centres at the row's middle plus (i - (n - 1) / 2) steps, in whole pixels from doubled values.
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        TMyButton* button = shown[static_cast<size_t>(i)];
        // With middle 300 and step 100, three shown buttons centre at 200, 300 and 400, two at 250
        // and 350, one at 300; the left edge is then the centre less half the width.
        const int centre = mRowCentreX + (2 * i - (count - 1)) * mRowStep / 2;
        button->mX = centre - button->mWidth / 2;
    }
}
