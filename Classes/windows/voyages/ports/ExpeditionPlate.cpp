/*
 * Builds a port's plate as a tree of sprites, labels and stretched frames, and keeps no state
 * between calls. The size of the picture frame's texture drives the layout: one frame hangs at
 * either edge, and the area between them is cut into four equal rows, each with its own box.
 * Costs, revenue, the player's stock and the lock are read once while building, so a plate on
 * screen does not follow later changes and has to be built anew. Apart from the picture frame,
 * missing art leaves out just the part that needs it. The treatment of a locked port comes last,
 * because it greys whatever hangs on the plate by then.
 */
#include "windows/voyages/ports/ExpeditionPlate.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "voyages/worldmap/WorldMapPort.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "window_expedition_slider";
const char* const kFramePicture = "interface/window/picture_frame.png";
const engine::Color4B kFigure{255, 240, 100, 255};

Label* plateLabel(const std::string& text, float size = 7)
{
    LabelStyle style;
    style.size = size;
    style.color = kFigure;
    style.shadow = true;
    return createLabel(text, style);
}

// Hangs a picture frame at the plate's left or right edge, with the picture beneath it and the
// name on its lower rim. The frame sprite is used unchecked, so the caller must have made sure
// that kFramePicture loads, as createExpeditionPlate does. A null picture is allowed and leaves an
// empty frame with its name.
Sprite* framed(Node& plate, bool right, Node* picture, const std::string& name)
{
    Sprite* frame = Sprite::create(kFramePicture);
    const Size p = frame->getContentSize();
    const Size size = plate.getContentSize();
    frame->setAnchorPoint({right ? 1.0f : 0.0f, 0.5f});
    frame->setPosition(right ? size.width : 0, size.height / 2);
    plate.addChild(frame, 1);
    if (picture) {
        picture->setPosition(p.width / 2, p.height * 0.62f);
        // The negative order draws the picture under the frame, whose rim then covers the
        // picture's edges.
        frame->addChild(picture, -1);
    }
    Label* label = plateLabel(name);
    label->setPosition(p.width / 2, p.height * 0.137f);
    frame->addChild(label, 1);
    return frame;
}

// Icons with their amounts from x, one after the other, on the line through y.
void figureRow(Node& box, const ResBundle& bundle, float x, float y, float step, bool cost)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    for (int id : bundle.resourceIds()) {
        Sprite* icon =
            Sprite::create("resources/icons/" + resources.getResourceAdminName(id) + ".png");
        // A resource without an icon is skipped together with its amount, and x stays put, so no
        // gap is left in the row.
        if (!icon) continue;
        const int amount = bundle.getResourceAmount(id);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(x, y);
        box.addChild(icon);
        Label* label = plateLabel(std::to_string(amount));
        // Costs alone are compared with the stock: with 30 held, a cost of 50 is marked as
        // lacking, while a revenue of 50 stays in the plain colour.
        if (cost && resources.getAmount(id) < amount) showAmountLacking(*label, true, kFigure);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x + icon->getContentSize().width + 1, y);
        box.addChild(label);
        // The step is a multiple of the icon's width and so sets the gap to the next pair. With an
        // icon 20 wide, a label 12 wide and a step of 1.75, the label covers x + 21 to x + 33 and
        // the next icon starts at x + 47.
        x += icon->getContentSize().width * step + label->getContentSize().width;
    }
}

// Where the check mark stands on the reputation frame's five fields, as a share of its width.
float reputationMark(int grade)
{
    static constexpr float kMarks[] = {0.13f, 0.31f, 0.5f, 0.68f, 0.86f};
    // Grades count from 1 and are clamped first, so the index stays inside the table: grade 3
    // gives 0.5, grade 0 gives 0.13 and grade 7 gives 0.86.
    return kMarks[std::clamp(grade, 1, 5) - 1];
}

// The port's standing: the five-field frame with the check mark on its grade.
void reputationRow(Node& box, int grade, float x, float y, float room)
{
    Sprite* frame = Sprite::create("interface/window/expedition/relations_frame.png");
    if (!frame) return;
    const Size size = frame->getContentSize();
    // The frame is shrunk to fit the room but never enlarged. The check mark is its child and
    // scales along with it, which is why its position below uses the unscaled size.
    if (size.width > room) frame->setScale(room / size.width);
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(x, y);
    box.addChild(frame);
    if (Sprite* check = Sprite::create("interface/window/expedition/check.png")) {
        check->setAnchorPoint({0.45f, 0.3f});
        check->setPosition(size.width * reputationMark(grade), size.height / 2);
        frame->addChild(check, 1);
    }
}

// Recurses through the children because the shader is set on each node by itself. It reaches just
// the nodes present at the time of the call.
void greyAll(Node& node)
{
    node.setGLProgram(shaders::getGrayscaleShader());
    for (Node* child : node.getChildren()) greyAll(*child);
}

} // namespace

float expeditionPlateHeight()
{
    engine::Texture2D* frame = engine::TextureCache::shared().addImage(kFramePicture);
    return frame ? frame->getContentSize().height : 0;
}

Node* createExpeditionPlate(const Size& size, const CWorldMapPort& port)
{
    // Gives the measurements for the layout, and at the same time proves that the frame picture
    // can be loaded before framed uses it.
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kFramePicture);
    if (!texture) return nullptr;
    const Size p = texture->getContentSize();
    Node* plate = Node::create();
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setContentSize(size);

    const std::string portName = getObjectLocalizedName(port.getObjectID(), "");
    framed(*plate, false, Sprite::create("worldMap/ports/images/" + port.getAdminName() + ".jpg"),
           portName);
    // The port names a ship class; the object id derived from it supplies both the picture's file
    // name and the localized name under the frame.
    const int shipKind = ManagerObject::getObjectID(kObjectTypeShip, port.getShipClassRequired());
    Sprite* back = Sprite::create("interface/window/picture_frame_bg.png");
    if (back) {
        // A ship kind without an admin name falls back to the tartana's picture, so the right
        // frame does not ask for a sprite frame called just \".png\".
        const std::string& shipName = ManagerObject::getObjectAdminName(shipKind);
        if (Sprite* ship = Sprite::createWithSpriteFrameName(
                (shipName.empty() ? std::string("tartana") : shipName) + ".png")) {
            squeezeNode(ship, back->getContentSize());
            ship->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
            back->addChild(ship);
        }
    }
    framed(*plate, true, back, getObjectLocalizedName(shipKind, ""));

    // The middle between the pictures.
    const Size middle(size.width - 2 * 0.9f * p.width, p.height);
    // The middle runs a tenth of a frame's width under each picture frame, which hides the cloth's
    // cut edges. On a plate 340 wide with frames 90 wide it is 340 - 162 = 178 wide and spans 81
    // to 259, while the frames cover 0 to 90 and 250 to 340. Its order of 0 keeps it below the
    // frames, which are at 1.
    Node* area = Node::create();
    area->setAnchorPoint({0.5f, 0.5f});
    area->setContentSize(middle);
    area->setPosition(size.width / 2, size.height / 2);
    // Needed for the locked look further down, where the opacity is set on this node and has to
    // reach what it holds.
    area->setCascadeOpacityEnabled(true);
    plate->addChild(area, 0);
    if (Sprite* cloth = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"),
            middle)) {
        cloth->setPosition(middle.width / 2, middle.height / 2);
        area->addChild(cloth, -1);
    }
    // The stretchable centre is a single unit at (6, 6), so the border keeps its thickness at any
    // size. The frame is 8 larger than the cloth both ways and so stands out 4 on each side.
    if (auto* red = engine::Scale9Sprite::create("interface/window/red_frame.png",
                                                 engine::Rect(6, 6, 1, 1))) {
        red->setContentSize(Size(middle.width + 8, middle.height + 8));
        red->setPosition(middle.width / 2, middle.height / 2);
        area->addChild(red, 1);
    }
    const float boxWidth = middle.width - 16;
    // Makes one row's rounded background at height y and returns it as the parent for that row's
    // contents. It gives null without the art, and the callers then drop the whole row. The height
    // is that of the picture, but at least 18.
    auto box = [&](float y) -> Node* {
        auto* rounded =
            engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
        if (!rounded) return nullptr;
        rounded->setContentSize(Size(boxWidth, std::max(18.0f, rounded->getContentSize().height)));
        rounded->setPosition(middle.width / 2, y);
        area->addChild(rounded, 2);
        return rounded;
    };
    // Four rows from the top: the reputation, the time, the expenses and the revenue.
    const float pitch = middle.height / 4;
    // Centres of four equal bands, counted from the top: a middle 100 high gives 87.5, 62.5, 37.5
    // and 12.5.
    const float rows[4] = {middle.height - 0.5f * pitch, middle.height - 1.5f * pitch,
                           middle.height - 2.5f * pitch, middle.height - 3.5f * pitch};
    if (Node* standing = box(rows[0])) {
        const float mid = standing->getContentSize().height / 2;
        Label* caption = plateLabel(text("label_reputation", kGroup, "Reputation:"), 8);
        caption->setAnchorPoint({1, 0.5f});
        caption->setPosition(boxWidth * 0.36f, mid);
        standing->addChild(caption);
        // Captions end at 36% of the box and contents start at 40%, here and in the two money
        // rows, so the columns line up. The room of 56% ends the reputation frame at 96%, inside
        // the box.
        reputationRow(*standing, port.getReputationGrade(), boxWidth * 0.4f, mid, boxWidth * 0.56f);
    }
    if (Node* time = box(rows[1])) {
        const float mid = time->getContentSize().height / 2;
        Label* caption = plateLabel(text("label_time", kGroup, "Time:"));
        Sprite* clock = Sprite::create("resources/icons/time.png");
        Label* duration = plateLabel(secondsToString(port.getExpeditionDuration()));
        const float clockWidth = clock ? clock->getContentSize().width + 3 : 0;
        // Centres caption, clock and duration as one group with gaps of 3. In a box 162 wide with
        // widths 30, 12 and 40, x is (162 - 30 - 3 - 15 - 40) / 2 = 37; the parts start at 37, 70
        // and 85 and end at 125, leaving 37 on the right too.
        float x = (boxWidth - caption->getContentSize().width - 3 - clockWidth -
                   duration->getContentSize().width) /
                  2;
        for (Node* part : {static_cast<Node*>(caption), static_cast<Node*>(clock),
                           static_cast<Node*>(duration)}) {
            // Without the clock's picture its width and gap were already counted as 0, so the two
            // labels still sit in the middle.
            if (!part) continue;
            part->setAnchorPoint({0, 0.5f});
            part->setPosition(x, mid);
            time->addChild(part);
            x += part->getContentSize().width + 3;
        }
    }
    // The two money rows differ only in this data. They fill rows 2 and 3 of the grid, which is
    // why the loop below adds 2 to its index.
    const struct
    {
        const char* key;
        const char* fallback;
        ResBundle bundle;
        float step;
        bool cost;
    } lines[2] = {{"label_expenses", "Costs:", port.calculateCost(1), 1.75f, true},
                  {"label_revenue", "Revenue:", port.calculateRevenue(1), 1.7f, false}};
    for (int i = 0; i < 2; ++i) {
        Node* row = box(rows[i + 2]);
        if (!row) continue;
        const float mid = row->getContentSize().height / 2;
        Label* caption = plateLabel(text(lines[i].key, kGroup, lines[i].fallback), 8);
        caption->setAnchorPoint({1, 0.5f});
        caption->setPosition(boxWidth * 0.36f, mid);
        row->addChild(caption);
        figureRow(*row, lines[i].bundle, boxWidth * 0.4f, mid, lines[i].step, lines[i].cost);
    }

    if (port.getIsLocked()) {
        area->setOpacity(50);
        // Must run before the ribbon is added: the ribbon and its note then keep their colours and
        // stand out from the grey plate.
        greyAll(*plate);
        if (Sprite* ribbon = Sprite::create("interface/window/expedition/big_blue_ribbon.png")) {
            ribbon->setPosition(size.width / 2, size.height / 2);
            plate->addChild(ribbon, 10);
            std::string note = text("level_constraint", nullptr, "From level {level}");
            // The 7 is the length of the placeholder. With a required level of 12, \"From level
            // {level}\" becomes \"From level 12\"; a translation without the placeholder is shown
            // unchanged.
            if (size_t at = note.find("{level}"); at != std::string::npos)
                note.replace(at, 7, std::to_string(port.getUserLevelRequired()));
            LabelStyle style;
            style.size = 7;
            style.shadow = true;
            Label* label = createLabel(note, style);
            label->setPosition(ribbon->getContentSize().width / 2,
                               ribbon->getContentSize().height * 0.63f);
            ribbon->addChild(label);
        }
    }
    return plate;
}
