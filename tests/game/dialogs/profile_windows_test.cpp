// The players' windows driven by the pointer and the keyboard: creating a player by typing a name
// (Cyrillic letters included, kept as UTF-8 in the settings file), the name filter and length, refusing
// empty and taken names, the six-player limit, deleting with its warning, the choice the main menu reads
// when the list closes, and how the list flies in and draws its rows.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "dialogs/profile_windows.h"
#include "dialogs_fixture.h"
#include "graphics/terms.h"
#include "harness/save_bytes.h"
#include "harness/screen_checks.h"
#include "screens/screen_openers.h"
#include "windows/edit_field.h"
#include "windows/message_box.h"

namespace dialogtest {
namespace {

class ProfileWindowsTest : public RunningDialogsTest {
protected:
    TSelectUserWindow* OpenList() {
        OpenProfileListWindow(&mOpener);
        Settle();
        return dynamic_cast<TSelectUserWindow*>(FindWindow(TSelectUserWindow::kWindowId));
    }

    // From the list: "create", the name typed over the proposed one, OK.
    void CreatePlayer(TSelectUserWindow* list, const std::string& utf8) {
        Click(FindButton(list, "create"));
        Settle();
        auto* names = dynamic_cast<TUserNameWindow*>(FindWindow(TUserNameWindow::kWindowId));
        ASSERT_NE(names, nullptr);
        Type(utf8);
        Click(FindButton(names, "ok"));
        Settle();
    }

    static std::string MessageOnTop() {
        TSimpleTextImage* message = nullptr;
        if (auto* ok = dynamic_cast<TMessageBoxOkWindow*>(TopPopup())) {
            message = ok->GetMessage();
        } else if (auto* question = dynamic_cast<TMessageBoxOkCancelWindow*>(TopPopup())) {
            message = question->GetMessage();
        }
        return message != nullptr ? message->mTextKey : "";
    }

    // The pointer moved to the middle of the control, no button held.
    void PointAt(const TMyWindow* control) {
        ASSERT_NE(control, nullptr);
        const auto [x, y] = control->GetAbsolutePosition();
        const TViewTransform& view = GetDisplay().mView;
        const float designX = static_cast<float>(x + control->mWidth / 2 + gScreenOffset.x) + 0.5f;
        const float designY = static_cast<float>(y + control->mHeight / 2 + gScreenOffset.y) + 0.5f;
        Push(MotionEvent(0, static_cast<int>(view.ToOutputX(designX)), static_cast<int>(view.ToOutputY(designY))));
        Frame();
    }

    // The colour a row's text is drawn in.
    static TColor DrawnColor(const TSimpleTextSelected* row) { return row->mMouseOver ? row->mOverColor : row->mColor; }

    // The last frame's pixels, read at design points as r, g, b.
    struct Shot {
        Shot() { pixels = harness::ReadFramePixels(width, height); }

        std::array<int, 3> At(int designX, int designY) const {
            const TViewTransform& view = GetDisplay().mView;
            const int x = static_cast<int>(view.ToOutputX(static_cast<float>(designX) + 0.5f));
            const int y = static_cast<int>(view.ToOutputY(static_cast<float>(designY) + 0.5f));
            if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) {
                ADD_FAILURE() << "no pixel at " << designX << ", " << designY;
                return {-1, -1, -1};
            }
            const uint32_t argb = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                    static_cast<int>(argb & 0xFF)};
        }

        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
    };

    static std::array<int, 3> Rgb(const TColor& color) {
        return {static_cast<int>(color.r * 255.0f + 0.5f), static_cast<int>(color.g * 255.0f + 0.5f),
                static_cast<int>(color.b * 255.0f + 0.5f)};
    }

    static bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::abs(a[i] - b[i]) > 2) {
                return false;
            }
        }
        return true;
    }

    TClosedRecorder mOpener;
};

TEST_F(ProfileWindowsTest, ACyrillicNameIsTypedStoredAsUtf8AndShownInItsRow) {
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_TRUE(FindButton(list, "delete")->mDisabled);
    CreatePlayer(list, "Вера7");
    ASSERT_EQ(TSettings::Get()->GetUserCount(), 1);
    EXPECT_EQ(TSettings::Get()->GetUserNameAt(0), "Вера7");
    EXPECT_EQ(list->GetRow(0)->mText, L"\u0412\u0435\u0440\u04307");
    EXPECT_TRUE(list->GetRow(0)->mRowSelected);
    EXPECT_FALSE(FindButton(list, "delete")->mDisabled);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // The settings file holds the name's UTF-8 bytes.
    const std::string file = harness::ReadFile(harness::UserFolder() + "/settings.dat");
    EXPECT_NE(file.find("Вера7"), std::string::npos);

    Click(FindButton(list, "ok"));
    Settle();
    EXPECT_EQ(mOpener.mLines, std::vector<std::string>{"closed 305 0"});
}

TEST_F(ProfileWindowsTest, TheNameFieldTakesOnlyLettersAndDigitsUpToTen) {
    const struct {
        const char* typed;
        const wchar_t* kept;
    } cases[] = {
        {"Ann", L"Ann"},
        {"a b-c_d!e.f", L"abcdef"},
        {"Zoë9", L"Zo9"},
        {"ЖжЁ\u0410\u044F", L"Жж\u0410\u044F"},
        {"abcdefghijklmn", L"abcdefghij"},
    };
    for (const auto& entry : cases) {
        OpenProfileNameWindow(&mOpener);
        Settle();
        auto* names = dynamic_cast<TUserNameWindow*>(FindWindow(TUserNameWindow::kWindowId));
        ASSERT_NE(names, nullptr) << entry.typed;
        // The proposed name is selected, so typing replaces it.
        EXPECT_EQ(names->GetEdit()->mText, GetTerms()->GetWideText("defaultname"));
        Type(entry.typed);
        EXPECT_EQ(names->GetEdit()->mText, entry.kept) << entry.typed;
        Click(FindButton(names, "cancel"));
        Settle();
        ASSERT_EQ(FindWindow(TUserNameWindow::kWindowId), nullptr);
    }
}

TEST_F(ProfileWindowsTest, AnEmptyNameCannotBeConfirmedAndATakenOneIsRefused) {
    AddPlayer("Ann");
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    Click(FindButton(list, "create"));
    Settle();
    auto* names = dynamic_cast<TUserNameWindow*>(FindWindow(TUserNameWindow::kWindowId));
    ASSERT_NE(names, nullptr);
    PressKey(SDLK_BACKSPACE);
    EXPECT_TRUE(names->GetEdit()->mText.empty());
    Click(FindButton(names, "ok"));
    Settle();
    EXPECT_EQ(FindWindow(TUserNameWindow::kWindowId), names);

    // A player's name, letter for letter, is taken.
    Type("Ann");
    Click(FindButton(names, "ok"));
    Settle();
    EXPECT_EQ(FindWindow(TUserNameWindow::kWindowId), nullptr);
    EXPECT_EQ(MessageOnTop(), "EnterCorrectName");
    EXPECT_EQ(TSettings::Get()->GetUserCount(), 1);
}

TEST_F(ProfileWindowsTest, WithSixPlayersOrMoreCreateSaysThereIsNoRoom) {
    for (const char* name : {"A1", "B2", "C3", "D4", "E5", "F6"}) {
        AddPlayer(name);
    }
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < TSelectUserWindow::kRows; ++row) {
        EXPECT_EQ(list->GetRow(row)->mText, FromUtf8(TSettings::Get()->GetUserNameAt(row))) << row;
    }
    Click(FindButton(list, "create"));
    Settle();
    EXPECT_EQ(FindWindow(TUserNameWindow::kWindowId), nullptr);
    EXPECT_EQ(MessageOnTop(), "NoMorePlayersAvalible");
    Click(FindButton(TopPopup(), "ok"));
    Settle();

    // A settings file may list more than six; there is no room either.
    AddPlayer("G7");
    ASSERT_EQ(TSettings::Get()->GetUserCount(), 7);
    Click(FindButton(list, "create"));
    Settle();
    EXPECT_EQ(FindWindow(TUserNameWindow::kWindowId), nullptr);
    EXPECT_EQ(MessageOnTop(), "NoMorePlayersAvalible");
}

TEST_F(ProfileWindowsTest, PickingARowIsTheChoiceTheMainMenuReads) {
    AddPlayer("Ann");
    AddPlayer("Bob");
    AddPlayer("Cid");
    TSettings::Get()->SelectUser(0);
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // An empty row takes no click.
    Click(list->GetRow(4));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(GetChosenProfile(list), -1);
    Click(list->GetRow(2));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_TRUE(list->GetRow(2)->mRowSelected);
    EXPECT_FALSE(list->GetRow(0)->mRowSelected);
    EXPECT_EQ(GetChosenProfile(list), 2);
}

TEST_F(ProfileWindowsTest, DeletingAsksFirstAndTheLastDeletionLeavesNoChoice) {
    AddPlayer("Ann");
    AddPlayer("Bob");
    const std::string bobFile = harness::UserFolder() + "/user2";
    ASSERT_TRUE(std::filesystem::exists(bobFile));
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    Click(list->GetRow(1));
    // Cancel keeps the player.
    Click(FindButton(list, "delete"));
    Settle();
    ASSERT_EQ(MessageOnTop(), "DeleteWarning");
    // The confirming button names what it does.
    ASSERT_NE(FindButton(TopPopup(), "ok")->GetCaption(), nullptr);
    EXPECT_EQ(FindButton(TopPopup(), "ok")->GetCaption()->mText, L"Delete");
    Click(FindButton(TopPopup(), "cancel"));
    Settle();
    EXPECT_EQ(TSettings::Get()->GetUserCount(), 2);

    Click(FindButton(list, "delete"));
    Settle();
    Click(FindButton(TopPopup(), "ok"));
    Settle();
    ASSERT_EQ(TSettings::Get()->GetUserCount(), 1);
    EXPECT_EQ(TSettings::Get()->GetUserNameAt(0), "Ann");
    EXPECT_FALSE(std::filesystem::exists(bobFile));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetRow(1)->mText, L"");

    Click(FindButton(list, "delete"));
    Settle();
    Click(FindButton(TopPopup(), "ok"));
    Settle();
    EXPECT_EQ(TSettings::Get()->GetUserCount(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_TRUE(FindButton(list, "delete")->mDisabled);
    EXPECT_EQ(GetChosenProfile(list), -1);
}

TEST_F(ProfileWindowsTest, ACurrentUserPastTheListPreselectsTheFirstRowWhichDeleteThenRemoves) {
    // A whole settings file, its check sum right, whose current index names no user of its two.
    harness::SaveBytes bytes;
    bytes.I32(1000).U8(0).U8(0).U8(0).U8(0).U8(1);
    bytes.I16(5).I16(2).I16(2).I16(1).Str("Ann").I16(2).Str("Bob");
    auto* settings = dynamic_cast<TMySettings*>(TSettings::Get());
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetUserCount(), 0);
    ASSERT_TRUE(settings->LoadSettingsBytes(bytes.File()));
    ASSERT_EQ(settings->GetCurrentUser(), 5);

    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_TRUE(list->GetRow(0)->mRowSelected);
    EXPECT_FALSE(list->GetRow(1)->mRowSelected);
    Click(FindButton(list, "delete"));
    Settle();
    Click(FindButton(TopPopup(), "ok"));
    Settle();
    ASSERT_EQ(settings->GetUserCount(), 1);
    EXPECT_EQ(settings->GetUserNameAt(0), "Bob");
    EXPECT_EQ(list->GetRow(0)->mText, L"Bob");
}

// The list flies in from above to its resting place; a row under the pointer shows the over colour, and
// a selected row keeps its selected colour.
TEST_F(ProfileWindowsTest, TheListFliesInAndAnUnselectedRowUnderThePointerTakesTheOverColour) {
    AddPlayer("Ann");
    AddPlayer("Bob");
    TSettings::Get()->SelectUser(0);
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetState(), TFlyWindow::kShown);
    // The shipped description rests the window's centre at (683, 384).
    EXPECT_FLOAT_EQ(list->GetFlyX(), 683.0f);
    EXPECT_FLOAT_EQ(list->GetFlyY(), 384.0f);

    TSimpleTextSelected* ann = list->GetRow(0);
    TSimpleTextSelected* bob = list->GetRow(1);
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    ASSERT_NE(bob->mRowOverColor, bob->mNormalColor);
    EXPECT_EQ(DrawnColor(bob), bob->mNormalColor);
    PointAt(bob);
    EXPECT_EQ(DrawnColor(bob), bob->mRowOverColor);
    PointAt(ann);
    EXPECT_EQ(DrawnColor(bob), bob->mNormalColor);
    EXPECT_EQ(DrawnColor(ann), ann->mRowSelectedColor);
    // Chosen while under the pointer, a row shows the selected colour, and keeps it when left.
    PointAt(bob);
    Click(bob);
    EXPECT_EQ(DrawnColor(bob), bob->mRowSelectedColor);
    PointAt(FindButton(list, "ok"));
    EXPECT_EQ(DrawnColor(bob), bob->mRowSelectedColor);
    EXPECT_EQ(DrawnColor(ann), ann->mNormalColor);
}

// Every row, named or not, is outlined; only the selected row is filled behind its name; a name wider
// than its row is cut to it.
TEST_F(ProfileWindowsTest, RowsAreOutlinedTheSelectedOneFilledAndALongNameKeptInsideItsRow) {
    AddPlayer("Ann");
    AddPlayer(std::string(40, 'W'));
    TSettings::Get()->SelectUser(0);
    TSelectUserWindow* list = OpenList();
    ASSERT_NE(list, nullptr);
    TSimpleTextSelected* first = list->GetRow(0);
    TSimpleTextSelected* second = list->GetRow(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_GT(first->mBackColor.a, 0.0f);
    const Shot firstChosen;
    for (int index = 0; index < TSelectUserWindow::kRows; ++index) {
        const TSimpleTextSelected* row = list->GetRow(index);
        ASSERT_NE(row, nullptr);
        const auto [x, y] = row->GetAbsolutePosition();
        EXPECT_TRUE(Near(firstChosen.At(x + row->mWidth / 2, y), Rgb(row->mFrameColor))) << "row " << index;
    }

    // A corner inside each outline, clear of the name, shows the back colour only while its row is chosen.
    const auto [firstX, firstY] = first->GetAbsolutePosition();
    const auto [secondX, secondY] = second->GetAbsolutePosition();
    Click(second);
    const Shot secondChosen;
    const std::array<int, 3> back = Rgb(first->mBackColor);
    EXPECT_TRUE(Near(firstChosen.At(firstX + 4, firstY + 4), back));
    EXPECT_FALSE(Near(firstChosen.At(secondX + 4, secondY + 4), back));
    EXPECT_TRUE(Near(secondChosen.At(secondX + 4, secondY + 4), back));
    EXPECT_FALSE(Near(secondChosen.At(firstX + 4, firstY + 4), back));

    // Beside the row, the picture is the same with the long name as with none.
    second->mText.clear();
    Frame();
    const Shot withoutName;
    int differing = 0;
    for (int dx = 8; dx < 32; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            const int atX = secondX + second->mWidth + dx;
            const int atY = secondY + second->mHeight / 2 + dy;
            differing += secondChosen.At(atX, atY) != withoutName.At(atX, atY) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace dialogtest

namespace dialogtest {
namespace {

// The list's own description kind: a row box takes the colours its style sets, keeps its own where the
// style leaves one clear, and other kinds are made as everywhere.
TEST(SelectUserDescriptionTest, RowsTakeTheirStylesColoursWhereTheStyleSetsThem) {
    TiXmlDocument document;
    document.Parse(R"(<ui>
        <style name="row" type="textselectuser" font="body" color="10.20.30.255" overcolor="255.0.0.255"
               backcolor="0.255.0.255" selectedcolor="0.0.0.0" framecolor="0.0.255.255"/>
        <object name="name1" type="textselectuser" style="row" w="100" h="20" selectedcolor="1.2.3.255"/>
        <object name="name2" type="textselectuser" w="100" h="20"/>
        <object name="plain" type="imagetext"/>
      </ui>)");
    TUIInfoHolderSelectUser holder;
    holder.LoadFromXml(document.RootElement());
    auto* styled = FindUIObject<TUITextSelected>(holder, "name1");
    auto* bare = FindUIObject<TUITextSelected>(holder, "name2");
    ASSERT_NE(styled, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(holder.FindObject("plain")->mKind, kUIKindImageText);
    EXPECT_EQ(styled->mFont, "body");
    EXPECT_FLOAT_EQ(styled->mColor.b, 30.0f / 255.0f);
    EXPECT_FLOAT_EQ(styled->mRow.mOver.r, 1.0f);
    EXPECT_FLOAT_EQ(styled->mRow.mBack.g, 1.0f);
    EXPECT_FLOAT_EQ(styled->mRow.mFrame.b, 1.0f);
    // The style's clear selected colour leaves the box's own.
    EXPECT_FLOAT_EQ(styled->mRow.mSelected.b, 3.0f / 255.0f);
    EXPECT_FLOAT_EQ(bare->mRow.mBack.a, 0.0f);
}

} // namespace
} // namespace dialogtest
