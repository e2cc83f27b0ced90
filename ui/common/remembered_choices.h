#pragma once
// The choices the user made in the windows, kept across runs in the user's settings file
// (user_settings.h) with the remembered folders.

namespace ui {

// "Verificar cada código": whether a batch run reads every file back; on until the user turns it
// off.
bool RememberedVerifyEach();
void RememberVerifyEach(bool verify);

}  // namespace ui
