/*
 * Keeps one process-wide preload list: reading an XML source replaces any earlier list with the
 * "name" of each "item" child, up to kMostPreloadImages of them. LoadImages then makes one
 * StaticImage per name, and DeletePreloadList releases images and names before dropping the list.
 */
#include "graphics/preload_list.h"

#include <memory>

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

namespace {
// GetPreloadList returns null until a list is read and after DeletePreloadList.
std::unique_ptr<TPreloadList> gPreloadList;
} // namespace

void TPreloadList::LoadImages() {
    mImages.assign(mNames.size(), StaticImage());
    for (size_t i = 0; i < mNames.size(); ++i) {
        mImages[i].SetImage(mNames[i]);
    }
}

void TPreloadList::ReleaseImages() {
    mImages.clear();
    mNames.clear();
}

TPreloadList* GetPreloadList() {
    return gPreloadList.get();
}

TPreloadList* ReadPreloadList(const std::string& fileName) {
    return ReadPreloadList(ReadXmlSource(fileName));
}

TPreloadList* ReadPreloadList(const TXmlSource& source) {
    // Pointers returned by earlier calls dangle from here.
    DeletePreloadList();
    gPreloadList = std::make_unique<TPreloadList>();
    if (const TiXmlElement* root = ParseXmlRoot(source)) {
        TXmlRootWalk walk;
        std::vector<TiXmlElement*> items;
        CollectXmlChildrenUpTo(root, "item", kMostPreloadImages, source.mName, items);
        for (const TiXmlElement* item : items) {
            gPreloadList->mNames.push_back(ReadXmlString(item, "name", ""));
        }
    }
    // Runs whether or not parsing succeeded; a failed parse still returns a list, just an empty
    // one.
    ReleaseXmlRoot();
    return gPreloadList.get();
}

void DeletePreloadList() {
    if (gPreloadList) {
        gPreloadList->ReleaseImages();
    }
    gPreloadList.reset();
}
