// The mystery-land board's scene: the objects, event generators and key-track animators of the layout
// file, and their placement over the loaded grid.

#include <tinyxml.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "app/log.h"
#include "app/xml_reader.h"
#include "board/mystery_land_board.h"
#include "data/game_bounds.h"
#include "graphics/cadr_image.h"
#include "graphics/move_obj.h"
#include "graphics/texture.h"
#include "objects/clouds_object.h"
#include "objects/hidden_object.h"
#include "objects/morphing_object.h"
#include "rooms/effector.h"

namespace {

// An image's own size: its source rectangle when set, else its texture; 0 x 0 without either.
void ImageSize(const StaticImage& image, float& width, float& height) {
    // A cut image reports its cut, not its texture: a 400 x 300 texture cut to 200 x 150 gives 200
    // x 150, the size that is actually drawn.
    const TRenderState& state = image.mRenderState;
    if ((state.flags & TRenderState::kSourceRect) != 0) {
        width = state.srcW;
        height = state.srcH;
    } else if (image.mTexture) {
        width = static_cast<float>(image.mTexture->GetWidth());
        height = static_cast<float>(image.mTexture->GetHeight());
    } else {
        width = height = 0;
    }
}

// Reads the image's fields from the element, then loads the texture by the name the file gave, so
// the image can be drawn as soon as it is returned.
std::unique_ptr<DrawObject> LoadPlainImage(const TiXmlElement* element) {
    auto image = std::make_unique<StaticImage>();
    LoadStaticImageFromXml(*image, element, "");
    image->SetImage(image->mImageName);
    return image;
}

std::unique_ptr<DrawObject> LoadStrip(const TiXmlElement* element) {
    auto strip = std::make_unique<TCadrImage>();
    strip->LoadFromXml(element, true, "");
    // Started on load, so the strip runs from the scene's first frame.
    strip->Play(-1);
    return strip;
}

std::unique_ptr<DrawObject> LoadKeyFrames(const TiXmlElement* element) {
    auto frames = std::make_unique<TCadrImage2>();
    frames->LoadFromXml(element, true);
    // Restarted on load, so the key frames run from their first frame.
    frames->Restart();
    return frames;
}

// Unlike the "cloud" entry, which PlaceClouds loads once the grid is known, this cloud layer loads
// its resources at once.
std::unique_ptr<DrawObject> LoadCloudLayer(const TiXmlElement* element) {
    auto clouds = std::make_unique<TCloudsObject>();
    clouds->LoadFromXml(element, "");
    clouds->LoadResources();
    return clouds;
}

// A room object of the scene, moved with its children so its file coordinates count from the grid origin.
std::unique_ptr<TObject> LoadRoomObject(std::unique_ptr<TObject> object, const TiXmlElement* element,
                                        const TGridGeometry& geometry) {
    object->LoadFromXml(element, "");
    object->LoadResources();
    // File coordinates count from the grid origin: an object at (10, 20) over a grid at (100, 50)
    // lands at (110, 70), and its children move with it.
    object->SetPosition(object->mX + static_cast<float>(geometry.originX),
                        object->mY + static_cast<float>(geometry.originY), true);
    return object;
}

std::unique_ptr<DrawObject> LoadPathAnimation(const TiXmlElement* element) {
    auto animation = std::make_unique<TrajectoryMoverCadrImage2>();
    animation->LoadFromXml(element);
    // Restarted on load, so the path animation begins at its start.
    animation->Restart();
    return animation;
}

// An object naming an effector takes the last effector of that name, unless an object above it names the
// same one; each effector is owned by the last object that takes its name. One walk over the objects gives
// what offering every effector to every object in turn gave, without the cost of their product.
struct TEffectorPairing {
    // Each name maps to the last effector loaded under it, because AttachEffectors overwrites
    // earlier entries of the same name.
    std::unordered_map<std::string, TEffector*> last;
    std::unordered_map<std::string, TObject*> owners;
    // Names taken by the objects above the one walked.
    std::unordered_map<std::string, int> above;
};

// Depth first, in child order. With A naming "wind" and its child B naming "wind", B is skipped
// because above["wind"] is 1 inside A; a sibling C after A sees 0 again, takes it and becomes the
// owner in A's place.
void PairEffectors(TObject& object, TEffectorPairing& pairing) {
    const std::string& name = object.mEffectorName;
    // An empty name is never looked up, so an object naming no effector never takes one.
    auto effector = name.empty() ? pairing.last.end() : pairing.last.find(name);
    if (effector != pairing.last.end() && pairing.above[name] == 0) {
        object.mEffector = effector->second;
        pairing.owners[name] = &object;
        // Its children are not offered this name, but every other.
        ++pairing.above[name];
        for (const auto& child : object.GetChildren()) {
            PairEffectors(*child, pairing);
        }
        --pairing.above[name];
        return;
    }
    // An object that takes nothing, because its name is unknown or already taken above it, still
    // passes every name on to its children.
    for (const auto& child : object.GetChildren()) {
        PairEffectors(*child, pairing);
    }
}

} // namespace

void MosaicLayoutMysteryLand_t::LoadScene(const TiXmlElement* root) {
    // The old scene is dropped before anything is read. At most kMostSceneEntries "object" entries
    // are read, in file order.
    ClearScene();
    const std::string& file = GetBoard().GetPath();
    std::vector<TiXmlElement*> elements;
    CollectXmlChildrenUpTo(root, "object", kMostSceneEntries, file, elements);
    for (const TiXmlElement* element : elements) {
        const std::string type = ReadXmlString(element, "type", "");
        const int z = ReadXmlInt(element, "z", 0);
        // A second "cloud" or "hiddenwater" entry replaces the first. Their resources load later
        // in AfterLoad, once the grid's size is known.
        if (type == "cloud") {
            mClouds = std::make_unique<TCloudsObject>();
            mClouds->LoadFromXml(element, "");
            mClouds->mTag = static_cast<float>(z);
            continue;
        }
        if (type == "hiddenwater") {
            mWater = std::make_unique<TMorphingObject>();
            mWater->LoadFromXml(element, "");
            mWater->mTag = static_cast<float>(z);
            continue;
        }
        // Everything else goes by z: -1 under the grid, any other z over it. DrawCells draws only
        // the over objects tagged 0.
        std::unique_ptr<DrawObject> object = CreateSceneObject(element, type);
        if (!object) {
            TLogFile::Get()->Printf("%s: scene object of unknown type %s skipped", file.c_str(), type.c_str());
            continue;
        }
        object->mTag = static_cast<float>(z);
        // Without an "id" the object keeps its own; OnGeneratorEvent restarts objects by this id.
        object->mId = ReadXmlInt(element, "id", object->mId);
        (z == -1 ? mSceneUnder : mSceneOver).push_back(std::move(object));
    }
    // Effectors can be paired only once both they and the scene objects exist, so attaching comes
    // last.
    LoadGenerators(root);
    LoadEffectors(root);
    AttachEffectors();
}

std::unique_ptr<DrawObject> MosaicLayoutMysteryLand_t::CreateSceneObject(const TiXmlElement* element,
                                                                         const std::string& type) {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    // An entry with no type is a plain image; an unknown type gives null, which LoadScene logs and
    // skips.
    if (type.empty()) {
        return LoadPlainImage(element);
    }
    if (type == "cadr") {
        return LoadStrip(element);
    }
    if (type == "cadr2") {
        return LoadKeyFrames(element);
    }
    if (type == "cloudobj") {
        return LoadCloudLayer(element);
    }
    if (type == "usual") {
        return LoadRoomObject(std::make_unique<TObject>(), element, geometry);
    }
    if (type == "hidden") {
        std::unique_ptr<TObject> object = LoadRoomObject(std::make_unique<THiddenObject>(), element, geometry);
        // The hidden object is activated as soon as it is loaded.
        object->Activate(0, 0, 0);
        return object;
    }
    if (type == "animation") {
        return LoadPathAnimation(element);
    }
    return nullptr;
}

void MosaicLayoutMysteryLand_t::LoadGenerators(const TiXmlElement* root) {
    std::vector<TiXmlElement*> elements;
    CollectXmlChildrenUpTo(root, "gener", kMostSceneEntries, GetBoard().GetPath(), elements);
    for (const TiXmlElement* element : elements) {
        // Only entries without a "type" attribute become generators. Each reports to this board,
        // whose OnGeneratorEvent restarts the matching objects.
        if (element->Attribute("type") != nullptr) {
            continue;
        }
        auto generator = std::make_unique<TEventGenerator>();
        generator->LoadFromXml(element);
        generator->mListener = this;
        mGenerators.push_back(std::move(generator));
    }
}

void MosaicLayoutMysteryLand_t::LoadEffectors(const TiXmlElement* root) {
    // Cleared here and not in ClearScene; by now the old scene objects that pointed at these
    // effectors are already gone.
    mEffectors.clear();
    std::vector<TiXmlElement*> elements;
    CollectXmlChildrenUpTo(root, "effector", kMostSceneEntries, GetBoard().GetPath(), elements);
    for (const TiXmlElement* element : elements) {
        if (element->Attribute("type") != nullptr) {
            continue;
        }
        auto effector = std::make_unique<TEffector>();
        effector->LoadFromXml(element);
        mEffectors.push_back(std::move(effector));
    }
}

// Only room objects over the grid are offered effectors; objects under it never get one. An
// effector whose name no object took is left without an owner.
void MosaicLayoutMysteryLand_t::AttachEffectors() {
    TEffectorPairing pairing;
    for (const auto& effector : mEffectors) {
        pairing.last[effector->GetName()] = effector.get();
    }
    for (const auto& object : mSceneOver) {
        if (auto* roomObject = dynamic_cast<TObject*>(object.get())) {
            PairEffectors(*roomObject, pairing);
        }
    }
    for (const auto& effector : mEffectors) {
        auto owner = pairing.owners.find(effector->GetName());
        if (owner != pairing.owners.end()) {
            effector->SetOwner(owner->second);
        }
    }
}

void MosaicLayoutMysteryLand_t::AfterLoad() {
    // The cells get the picture first, then the under-grid images, the animation, the clouds and
    // the water are fitted to the grid.
    GivePictureToCells();
    StretchImagesUnder();
    PlaceAnimatedPicture();
    PlaceClouds();
    PlaceWater();
}

StaticImage* MosaicLayoutMysteryLand_t::GetPicture() const {
    // The walk runs from the back, so the last plain image over the grid wins even when other
    // images come before it.
    for (auto it = mSceneOver.rbegin(); it != mSceneOver.rend(); ++it) {
        if (auto* image = dynamic_cast<StaticImage*>(it->get())) {
            return image;
        }
    }
    return nullptr;
}

void MosaicLayoutMysteryLand_t::GivePictureToCells() {
    StaticImage* picture = GetPicture();
    for (const auto& item : GetItems()) {
        auto* cell = static_cast<MysteryMosaicItem_t*>(item.get());
        // Only a cell whose solution is 1 or more holds the picture; a cell with solution 0 draws
        // no picture part.
        cell->SetPicture(cell->GetCell().solution >= 1 ? picture : nullptr);
    }
}

// The images under the grid cover it exactly, whatever their own size.
void MosaicLayoutMysteryLand_t::StretchImagesUnder() {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    const auto width = static_cast<float>(GetBoard().GetPixelWidth());
    const auto height = static_cast<float>(GetBoard().GetPixelHeight());
    // With a 600 x 400 grid, a 300 x 200 image gets scale (2, 2). An image without size is still
    // moved to the origin but keeps its own scale.
    for (const auto& object : mSceneUnder) {
        auto* image = dynamic_cast<StaticImage*>(object.get());
        if (image == nullptr) {
            continue;
        }
        image->SetPosition(static_cast<float>(geometry.originX), static_cast<float>(geometry.originY), false);
        float w = 0;
        float h = 0;
        ImageSize(*image, w, h);
        if (w > 0 && h > 0) {
            image->SetScaleXY(width / w, height / h);
        }
    }
}

void MosaicLayoutMysteryLand_t::PlaceAnimatedPicture() {
    // Only the first object over the grid can be the animation, and only when it is a key-frame
    // animation. DrawCells draws it with the under scene and skips it among the over objects.
    mAnimatedPicture = mSceneOver.empty() ? nullptr : dynamic_cast<TCadrImage2*>(mSceneOver.front().get());
    if (mAnimatedPicture == nullptr) {
        return;
    }
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    mAnimatedPicture->SetPosition(static_cast<float>(geometry.originX), static_cast<float>(geometry.originY), false);
    float w = 0;
    float h = 0;
    if (!mAnimatedPicture->mFrames.empty()) {
        // The first frame's size sets the scale for the whole animation.
        ImageSize(mAnimatedPicture->mFrames.front()->image, w, h);
    }
    // A frame without size would divide by zero: the animation keeps its own scale.
    if (w > 0 && h > 0) {
        mAnimatedPicture->SetScaleXY(static_cast<float>(GetBoard().GetPixelWidth()) / w,
                                     static_cast<float>(GetBoard().GetPixelHeight()) / h);
    }
}

void MosaicLayoutMysteryLand_t::PlaceClouds() {
    if (!mClouds) {
        return;
    }
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    // The clouds get the grid's rectangle, then are reset and load their resources; the "cloud"
    // entry loaded none in LoadScene.
    mClouds->mRect = {geometry.originX, geometry.originY, GetBoard().GetPixelWidth(), GetBoard().GetPixelHeight()};
    mClouds->Reset();
    mClouds->LoadResources();
}

void MosaicLayoutMysteryLand_t::PlaceWater() {
    if (!mWater) {
        return;
    }
    // Loaded before its size is read. A 300 x 100 water over a 600 x 400 grid gets scale (2, 4); a
    // water without size keeps its own scale.
    mWater->LoadResources();
    const auto width = static_cast<float>(mWater->GetWidth());
    const auto height = static_cast<float>(mWater->GetHeight());
    if (width > 0 && height > 0) {
        mWater->SetScaleXY(static_cast<float>(GetBoard().GetPixelWidth()) / width,
                           static_cast<float>(GetBoard().GetPixelHeight()) / height);
    }
    // The second image follows the water's point and scale on the water's own update.
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    mWater->SetPosition(static_cast<float>(geometry.originX), static_cast<float>(geometry.originY), true);
    mWater->Activate(0, 0, 0);
}
