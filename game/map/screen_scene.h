#pragma once
// The animated scene a screen plays behind or over its controls: a room read from a room description
// file, of which the screen uses only load, image load, show, update and the draw of layer 0.

#include <memory>
#include <string>

class TRoom;

class TScreenScene {
public:
    TScreenScene();
    ~TScreenScene();
    TScreenScene(const TScreenScene&) = delete;
    TScreenScene& operator=(const TScreenScene&) = delete;

    // The room of that description file with its images.
    void Load(const std::string& file);
    // Marks the room opened, then shows it.
    void Show();
    void Update(float dt);
    void Draw(float alpha);

private:
    std::unique_ptr<TRoom> mRoom;
};
