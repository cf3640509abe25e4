/*
 * Keeps one process-wide panel pointer and fills two slot rows from the panel's tool list.
 * SplitTools divides the list into main and special tools, keeping list order. Rebuild places main
 * tools from mScroll onward into the main row, and special tools from the first onward into the
 * special row. ScrollToTool moves mScroll so that a given tool shows. SetSlotCounts must run
 * before Rebuild for any slot to exist. The two Find methods search the main row and then the
 * special row, so they only see tools that Rebuild placed.
 */
#include "rooms/inventory_panel.h"

#include <algorithm>
#include <cstdint>

#include "objects/tool.h"

namespace {

TInventoryPanel* gInventoryPanel = nullptr;

} // namespace

void TInventorySlot::SetTool(TTool* slotTool) {
    tool = slotTool;
    // Only kind 1 gets an endless cycle. Every other tool, and an empty slot, gets a flat cycle
    // marked finished and inactive, so it never animates.
    if (tool != nullptr && tool->GetKind() == 1) {
        pulse.Setup(1.0f, 1.05f, 1.1f, 0.5f);
        pulse.cycleLimit = TValueCycler::kEndless;
        return;
    }
    pulse.Setup(1.0f, 1.0f, 1.0f, 0.0f);
    pulse.finished = true;
    pulse.active = false;
}

TInventoryPanel* TInventoryPanel::GetInstance() {
    return gInventoryPanel;
}

void TInventoryPanel::SetInstance(TInventoryPanel* panel) {
    gInventoryPanel = panel;
}

void TInventoryPanel::SetSlotCounts(int mainSlots, int specialSlots) {
    // A negative count gives an empty row.
    mMainRow.resize(static_cast<size_t>(std::max(mainSlots, 0)));
    mSpecialRow.resize(static_cast<size_t>(std::max(specialSlots, 0)));
}

void TInventoryPanel::SplitTools(std::vector<TTool*>& main, std::vector<TTool*>& special) const {
    if (mTools == nullptr) {
        return;
    }
    for (size_t i = 0; i < mTools->GetCount(); ++i) {
        TTool* tool = mTools->GetAt(i);
        (tool->mSpecial ? special : main).push_back(tool);
    }
}

void TInventoryPanel::Rebuild(bool scrollToEnd) {
    std::vector<TTool*> main, special;
    SplitTools(main, special);
    if (scrollToEnd) {
        // With 7 main tools and 5 slots the scroll becomes 2, so tools 2 to 6 show and the last
        // tool fills the last slot. Fewer tools than slots give 0.
        mScroll = std::max(0, static_cast<int>(main.size()) - static_cast<int>(mMainRow.size()));
    }
    // A slot before the list's first tool or past its last shows nothing.
    for (size_t i = 0; i < mMainRow.size(); ++i) {
        // Widened to 64 bits so that mScroll plus i cannot overflow int.
        const int64_t index = int64_t{mScroll} + static_cast<int64_t>(i);
        mMainRow[i].SetTool(index >= 0 && index < static_cast<int64_t>(main.size()) ? main[static_cast<size_t>(index)]
                                                                                    : nullptr);
    }
    for (size_t i = 0; i < mSpecialRow.size(); ++i) {
        mSpecialRow[i].SetTool(i < special.size() ? special[i] : nullptr);
    }
    // Set on every rebuild, even when no slot changed.
    mChanged = true;
}

TInventorySlot* TInventoryPanel::FindSlotOfTool(const TTool* tool) {
    // Only placed slots are searched, so a tool scrolled out of view gives null.
    for (auto* row : {&mMainRow, &mSpecialRow}) {
        for (TInventorySlot& slot : *row) {
            if (slot.tool == tool) {
                return &slot;
            }
        }
    }
    return nullptr;
}

TInventorySlot* TInventoryPanel::FindGhostCatcherSlot() {
    for (auto* row : {&mMainRow, &mSpecialRow}) {
        for (TInventorySlot& slot : *row) {
            if (slot.tool != nullptr && slot.tool->GetKind() == TTool::kGhostCatcher) {
                return &slot;
            }
        }
    }
    return nullptr;
}

// A main tool counts its place in the main row, so special tools before it do not shift it; a special
// tool, never in that row, counts its place in the whole list. Near the list's start that scrolls the row
// before its first tool, whose slots then show nothing.
int TInventoryPanel::ScrollToTool(const TTool* tool) {
    std::vector<TTool*> main, special;
    SplitTools(main, special);
    int position = -1;
    if (const auto found = std::find(main.begin(), main.end(), tool); found != main.end()) {
        position = static_cast<int>(found - main.begin());
    } else if (mTools != nullptr) {
        for (size_t i = 0; i < mTools->GetCount(); ++i) {
            if (mTools->GetAt(i) == tool) {
                position = static_cast<int>(i);
                break;
            }
        }
    }
    // A null tool returns -1 before any scrolling happens.
    if (tool == nullptr || position < 0) {
        return -1;
    }
    // A tool already visible needs no scroll; its slot index is returned as is.
    for (size_t i = 0; i < mMainRow.size(); ++i) {
        if (mMainRow[i].tool == tool) {
            return static_cast<int>(i);
        }
    }
    const int slots = static_cast<int>(mMainRow.size());
    // A tool before the window becomes the first slot; otherwise it becomes the last. For example,
    // 5 slots and position 9 give mScroll 5, returning slot 4.
    if (position < mScroll) {
        mScroll = position;
        Rebuild(false);
        return 0;
    }
    mScroll = position - slots + 1;
    Rebuild(false);
    return slots - 1;
}
