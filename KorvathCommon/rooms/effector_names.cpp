/*
 * Indexes by name both the objects' effector-name references and the loaded effectors, then
 * attaches effectors down each object tree. TEffectorReferences keeps, for each name, its string
 * pointers in load order plus a cursor `first`. MoveFirst rewrites the string at the cursor and
 * advances it, so the references before the cursor no longer hold that name. AttachInTree walks
 * depth first and counts the names claimed on the current path, so a name taken above is skipped
 * below.
 */
#include "rooms/effector_names.h"

#include "objects/object.h"
#include "rooms/effector.h"

TEffectorReferences::TEffectorReferences(const std::vector<std::string*>& references) : mSize(references.size()) {
    for (std::string* reference : references) {
        mByName[*reference].references.push_back(reference);
    }
}

size_t TEffectorReferences::CountHolding(const std::string& name) const {
    const auto found = mByName.find(name);
    // References before `first` were renamed away; e.g. three references with first 1 leave two
    // holding the name.
    return found == mByName.end() ? 0 : found->second.references.size() - found->second.first;
}

void TEffectorReferences::MoveFirst(const std::string& from, const std::string& to) {
    const auto found = mByName.find(from);
    if (found == mByName.end() || found->second.first == found->second.references.size()) {
        return;
    }
    std::string* reference = found->second.references[found->second.first++];
    *reference = to;
    mByName[to].references.push_back(reference);
}

TEffectorsByName IndexEffectors(const std::vector<std::unique_ptr<TEffector>>& effectors) {
    TEffectorsByName byName;
    for (const auto& effector : effectors) {
        byName[effector->mName].push_back(effector.get());
    }
    return byName;
}

namespace {

// `above` counts the effector names of the objects above this one that have effectors.
void AttachInTree(TObject& object, const TEffectorsByName& effectors, std::unordered_map<std::string, int>& above) {
    const std::string& name = object.mEffectorName;
    const auto found = name.empty() ? effectors.end() : effectors.find(name);
    // above[name] is created at 0 on its first lookup; a nonzero count means an ancestor on the
    // current path took this name.
    const bool named = found != effectors.end() && above[name] == 0;
    if (named) {
        for (TEffector* effector : found->second) {
            // Every effector of the name gets this owner, and the object's mEffector ends as the
            // last one in index order.
            object.mEffector = effector;
            effector->SetOwner(&object);
        }
        ++above[name];
    }
    for (const auto& child : object.GetChildren()) {
        AttachInTree(*child, effectors, above);
    }
    if (named) {
        --above[name];
    }
}

} // namespace

void AttachEffectorsByName(const std::vector<std::unique_ptr<TObject>>& objects, const TEffectorsByName& effectors) {
    std::unordered_map<std::string, int> above;
    for (const auto& object : objects) {
        AttachInTree(*object, effectors, above);
    }
}
