#pragma once

#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/CMessageFrame.h"

// What the small popups that ask the player something share: a character who grows up from the
// lower left corner, a paper panel that rises beside it from the bottom edge with the dialog's
// text, buttons and a close button, and the darkening behind. The popup takes every touch while
// it is up; a tap that begins and ends outside the panel sends it away, once the panel rests. Once
// closing has begun its buttons no longer work. The HUD's strips along the bottom edge (an edit
// mode's tools) step down out of the panel's way while it is up.
// A word, a crystal and a price ("x12") in one line, centred on a button.
class PriceCaption
{
public:
    // Adds the three parts to the item; false when one of them cannot be made.
    bool attach(engine::Node& item, const std::string& word, int price);
    void setPrice(int price);
    float wordWidth() const;
    float iconWidth() const;

private:
    void layout();

    engine::Node* item_ = nullptr;
    engine::Ref<engine::Label> word_;
    engine::Ref<engine::Sprite> icon_;
    engine::Ref<engine::Label> price_;
};

class CRisingPopup : public CDialogBase
{
public:
    // Stops the buttons and hides the popup; the base then tells the delegate and leaves the
    // queue. Subclasses add what their owner must hear first.
    virtual void close();

    engine::Sprite* getPersonage() const { return personage_; }
    CMessageFrame* getPanel() const { return panel_; }
    engine::MenuItem* getCloseItem() const { return closeItem_; }
    engine::Label* getTextLabel() const { return text_; }
    // Whether the panel is rising or sinking; taps are ignored meanwhile.
    bool isPanelMoving() const;
    // Whether close() has begun: buttons do nothing from then on.
    bool isClosing() const { return closing_; }

    // A caption for a popup button: white with a soft shadow.
    static engine::Label* createButtonLabel(const std::string& text);

    void onEnter() override;
    void onExit() override;
    void showDialog() override;
    void hideDialog() override;
    void updateDialog() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    // The base dialog by its name, the panel below the screen's edge and the close button.
    bool initPopup(const std::string& dialogName);
    // Places the close button in the panel's upper right corner, as large as a finger at least.
    void placeCloseItem();
    // Sets the panel's size and places the close button again.
    void resizePanel(const engine::Size& size);

    // Where the text's top edge sits, as a share of the panel's height.
    virtual float textTop() const = 0;
    // Width to which the text wraps; 0 keeps it on one line and widens the panel around it.
    virtual float textWrapWidth() const { return 0; }
    // The least height of a panel that holds a text of this height clear of the buttons.
    virtual float minPanelHeight(float textHeight) const
    {
        (void)textHeight;
        return 0;
    }
    // The panel has grown for the text: subclasses place their buttons again.
    virtual void panelResized() {}
    virtual void onCloseItemPressed();
    // A tap outside the resting panel.
    virtual void onTapOutside() { close(); }

    void onDialogShown() override;

    // A green button of two faces (plain and pressed) of this width, or, when innerWidth is set,
    // with that much room between its curved ends.
    static engine::MenuItemSprite* createFacesItem(float width, bool innerWidth,
                                                   engine::MenuCallback callback);

private:
    void tuckStrips(bool tucked);

    engine::Ref<engine::Sprite> personage_;
    engine::Ref<CMessageFrame> panel_;
    engine::Ref<engine::MenuItem> closeItem_;
    engine::Ref<engine::Label> text_;
    bool closing_ = false;
    bool stripsTucked_ = false;
};
