/*
 * Loads the stored switches into the settings buttons on opening and hides the cross promotion
 * while the panel is up.
 */
#include "game/ui/settings_panel.h"

#include "game/core/data_manager.h"
#include "game/core/remote_manager.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

void SettingsPanel::Open() {
  UIPanel::Open();
  DataManager* data = DataManager::Instance();
  if (vibrationButton)
    vibrationButton->Set(data && data->GetVibrateOn(), Mirel::UI::CustomToggleButton::kOnIcon,
                         Mirel::UI::CustomToggleButton::kOffIcon);
  if (soundButton) soundButton->Refresh();
  if (musicButton) musicButton->Refresh();
  HideCrossPromo();
}

void SettingsPanel::CloseMe() {
  // The promotion comes back only when the remote setting is 1; without a remote manager it stays
  // hidden.
  if (RemoteManager* remote = RemoteManager::Instance(); remote && remote->remote_xpromo_on_off == 1) ShowCrossPromo();
  if (MenuManager* menu = MenuManager::Instance()) menu->ClosePanel<SettingsPanel>();
  else Close();
}

}  // namespace airside::game
