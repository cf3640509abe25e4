/*
 * Fills an id-to-object map in which the first object added under an id wins, since emplace leaves
 * an existing key untouched. AddObjects and Add walk each object before its children, depth first.
 * AddTopLevel adds only the listed objects. Find returns null for an unknown id.
 */
#include "rooms/object_index.h"

#include "objects/object.h"

void TObjectIndex::AddObjects(const std::vector<std::unique_ptr<TObject>>& objects) {
    for (const auto& object : objects) {
        Add(*object);
    }
}

void TObjectIndex::AddTopLevel(const std::vector<std::unique_ptr<TObject>>& objects) {
    for (const auto& object : objects) {
        mById.emplace(object->mName, object.get());
    }
}

void TObjectIndex::Add(TObject& object) {
    mById.emplace(object.mName, &object);
    for (const auto& child : object.GetChildren()) {
        Add(*child);
    }
}

TObject* TObjectIndex::Find(const std::string& id) const {
    const auto found = mById.find(id);
    return found == mById.end() ? nullptr : found->second;
}
