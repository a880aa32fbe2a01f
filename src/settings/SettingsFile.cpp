#include "settings/SettingsFile.h"

namespace horvane {

void SettingsFile::save(Program&) {}
void SettingsFile::reset(Program&) {}
void SettingsFile::load(Program&) {}
void SettingsFile::unload(Program&) {}

} // namespace horvane
