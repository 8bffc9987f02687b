#pragma once
// What a player can pick between matches (a skin, an arena): the id that the choice savers store.
namespace wx {

class IChoice {
 public:
  virtual ~IChoice() = default;
  virtual int Id() const = 0;

 protected:
  IChoice() = default;
  IChoice(const IChoice&) = default;
  IChoice& operator=(const IChoice&) = default;
};

}  // namespace wx
