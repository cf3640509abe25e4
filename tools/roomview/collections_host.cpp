/*
 * Implements the viewer's collections host. The constructor creates the collections registry and
 * installs this object as the effect runner; the destructor undoes both in reverse order and then
 * releases the message manager that the effects post to. ReadFrom fills the registry from a room
 * file before that room's objects load. Each effect becomes a transcript line through mReport, and
 * its message is posted for kEffectSeconds.
 */
#include "collections_host.h"

#include <tinyxml.h>

#include "app/xml_reader.h"
#include "windows/messages.h"

TViewCollections::TViewCollections(TReport report) : mReport(std::move(report)) {
    TCollectionsRegistry::CreateInstance();
    SetCollectionEffectRunner(this);
}

TViewCollections::~TViewCollections() {
    SetCollectionEffectRunner(nullptr);
    TCollectionsRegistry::DestroyInstance();
    TMyMessageManager::Release();
}

void TViewCollections::ReadFrom(const TXmlSource& source) {
    // A document of its own: the shared one is the room's.
    TiXmlDocument* document = nullptr;
    TiXmlElement* root = ParseXmlDocument(source, document);
    if (root != nullptr) {
        TCollectionsRegistry::GetInstance()->LoadFromXml(root->FirstChildElement("collections"));
    }
    delete document;
}

void TViewCollections::RunCollectionEffect(int x, int y, const std::string& imageName, float scale,
                                           const std::string& message, int number, const std::string& itemId) {
    mReport("collection effect " + itemId + " " + std::to_string(number));
    // The posted message lasts kEffectSeconds; the effect's end is reported through
    // OnCollectionEffectDone.
    TMyMessageManager::Get()->Post(message, kEffectSeconds);
}

void TViewCollections::OnCollectionEffectDone(const std::string& itemId) {
    mReport("collection effect done " + itemId);
}
