#pragma once
// What the components that follow a savable share: while they are enabled, they hear of its
// changes and, for a savable kept in the save file's document, of the save file's data being
// replaced (load, clear, slot change). Each arrival calls one function.
#include <functional>
#include <memory>
#include <utility>

#include "engine/event.h"
#include "engine/object.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable.h"

namespace wx {

template <class T>
class SavableListening {
 public:
  SavableListening() = default;
  // A copied component listens to nothing until it is enabled.
  SavableListening(const SavableListening&) {}
  SavableListening& operator=(const SavableListening&) { return *this; }
  ~SavableListening() { Stop(); }

  // Stops any earlier listening first. `valueChanges` off: only the save file's refreshes. The
  // handlers go with `owner` should it be destroyed.
  void Start(const std::shared_ptr<Savable<T>>& savable, bool valueChanges, std::function<void()> onChange,
             const engine::Object* owner) {
    Stop();
    if (!savable) return;
    savable_ = savable;
    if (valueChanges) valueHandler_ = savable->ValueChanged.Add([onChange](Savable<T>*, T) { onChange(); }, owner);
    if (savable->SaveLocation() == SaveLocation::SaveData) {
      saveFile_ = SaveFile::Instance();
      refreshHandler_ = saveFile_->DataRefreshed.Add([onChange](SaveFile*) { onChange(); }, owner);
    }
  }

  // Removes exactly what Start added, from the savable and the save file it was added to.
  void Stop() {
    if (auto savable = savable_.lock()) savable->ValueChanged.Remove(valueHandler_);
    if (SaveFile* saveFile = saveFile_.get()) saveFile->DataRefreshed.Remove(refreshHandler_);
    savable_.reset();
    saveFile_ = nullptr;
    valueHandler_ = {};
    refreshHandler_ = {};
  }

 private:
  std::weak_ptr<Savable<T>> savable_;
  engine::Ref<SaveFile> saveFile_;
  engine::HandlerId valueHandler_;
  engine::HandlerId refreshHandler_;
};

}  // namespace wx
