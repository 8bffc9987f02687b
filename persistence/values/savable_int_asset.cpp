#include "persistence/values/savable_int_asset.h"

#include "persistence/document/save_file.h"

namespace wx {

int SavableIntAsset::Value() const {
  auto data = SaveFile::Instance()->Data();
  return data->HasInt(name()) ? data->GetInt(name()) : defaultValue;
}

void SavableIntAsset::SetValue(int value) {
  if (value == Value()) return;
  auto data = SaveFile::Instance()->Data();
  if (value == defaultValue)
    data->DeleteInt(name());
  else
    data->SetInt(name(), value);
}

void SavableIntAsset::Delete() { SaveFile::Instance()->Data()->DeleteInt(name()); }

}  // namespace wx
