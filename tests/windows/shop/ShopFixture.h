#pragma once

#include "core/tables/design/Bank.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/ships/ManagerShipState.h"
#include "tests/interface/popups/PopupFixture.h"
#include "windows/shop/bank/WindowBank.h"
#include "windows/shop/shop/WindowShopView.h"

namespace shop_test {

// The game's own tables and art on a phone-sized screen, with the shop's and the bank's
// controllers at hand.
class ShopTest : public interface_test::PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        for (CCBaseManager* table : std::initializer_list<CCBaseManager*>{
                 &CDTMainState::shared(), &CDTEvent::shared(), &CDTInAppPurchases::shared(),
                 &CDTInAppPurchaseActions::shared(), &ManagerMapObjectState::sharedManager(),
                 &ManagerShipState::sharedManager(), &ManagerObjectResBundles::sharedManager(),
                 &ManagerObjectResources::sharedManager(),
                 &ManagerObjectRelations::sharedManager()}) {
            table->loadTableFromPlist();
            table->init();
        }
    }

    static WindowShopController& shop() { return WindowShopController::sharedController(); }

    // The shop as the HUD's button opens it, once its opening has ended.
    WindowShopView* openShop()
    {
        WindowShopView* view = shop().view();
        if (!view) return nullptr;
        WindowsQueueController::sharedController().pushWindow(view);
        harness().seconds(0.5f);
        return view;
    }
};

} // namespace shop_test
