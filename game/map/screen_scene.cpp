/*
 * Wraps one room: Load replaces any earlier room and loads its images, while Show, Update and Draw
 * do nothing until Load has made one.
 */
#include "screen_scene.h"

#include "rooms/room.h"

TScreenScene::TScreenScene() = default;
TScreenScene::~TScreenScene() = default;

void TScreenScene::Load(const std::string& file) {
    mRoom = std::make_unique<TRoom>();
    mRoom->Load(file);
    mRoom->LoadImages(false);
}

void TScreenScene::Show() {
    if (mRoom) {
        mRoom->mOpened = true;
        mRoom->Show();
    }
}

void TScreenScene::Update(float dt) {
    if (mRoom) {
        mRoom->Update(dt);
    }
}

void TScreenScene::Draw(float alpha) {
    if (mRoom) {
        mRoom->Draw();
    }
}
