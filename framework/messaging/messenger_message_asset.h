#pragma once
// A settings asset that names a message: its key is the asset's own name. Scenes bind its
// "Broadcast" message (with no data, a text, an int, a float or an object).
#include <any>
#include <string>

#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

class MessengerMessageAsset : public engine::Asset {
 public:
  explicit MessengerMessageAsset(std::string name = {});

  const std::string& Message() const { return name(); }
  // The key an asset stands for: "" for a missing one.
  static std::string KeyOf(const MessengerMessageAsset* asset);

  // Each broadcasts the key with that data, requiring no listener. An object travels as
  // engine::Ref<engine::Object>.
  void Broadcast() const;
  void Broadcast(const std::string& data) const;
  void Broadcast(int data) const;
  void Broadcast(float data) const;
  void Broadcast(engine::Object* data) const;

 private:
  // A bound call's argument as the data of one of the forms above; false for any other kind.
  bool BroadcastBound(const std::any& arg) const;
};

}  // namespace wx
