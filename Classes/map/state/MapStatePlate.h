#pragma once

#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "map/state/MapObjectStateController.h"
#include "map/state/MapStateController.h"

// The banner that slides down from the top of the screen while an edit mode runs. It names the
// mode and the edited object and, under them, says in green or red whether the object may be
// dropped where it stands. The HUD adds it over the island.
class MapStatePlate : public engine::Node, public IMapStateObserver, public IMapObjectStateObserver
{
public:
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kHeaderFontSize = 10.0f;
    static constexpr float kStatusFontSize = 8.75f;
    // Clear paper kept at each end of the plate beside its lines.
    static constexpr float kTextMargin = 8.0f;

    // Null when the banner's picture is missing.
    static MapStatePlate* create();
    bool init() override;

    virtual float getXPosition() const { return xPosition_; }
    virtual float getYPositionTop() const { return yPositionTop_; }
    virtual float getYPositionBottom() const { return yPositionBottom_; }
    // Where the banner's top edge comes to rest while an edit mode runs, so that it hangs below
    // whatever the HUD shows at the top of the screen.
    void setShownTop(float top);
    virtual kMapState getMapState() const { return mapState_; }

    void onMapStateActivated(kMapState state) override;
    void onMapStateDeactivated(kMapState state) override;
    void onMapObjectStateUpdated() override;

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }
    engine::Label* getStatusLabel() const { return statusLabel_.get(); }

protected:
    MapStatePlate() = default;
    ~MapStatePlate() override;

private:
    void updateLabels();
    void updateStatusLabel(const std::string& message, bool ok);
    void updateHeaderLabel(const std::string& name);

    kMapState mapState_ = kMapStateNone;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Label> statusLabel_;
    engine::Ref<engine::Label> headerLabel_;
    float xPosition_ = 0;
    float yPositionTop_ = 0;
    float yPositionBottom_ = 0;
    std::map<kMapState, std::string> stateLabels_;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};
