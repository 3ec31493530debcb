/*
 * Registers one JSON reader for each content record type, so that the resource loader can turn a
 * file's text into a typed, shared record.
 */
#include "game/data/content_readers.h"

#include <memory>

#include "engine/content/resources.h"
#include "game/data/colors.h"
#include "game/data/level_list.h"
#include "game/data/match3_level_list.h"
#include "game/data/monetization_settings.h"
#include "game/data/reward_records.h"
#include "game/data/sub_games_list.h"

namespace Mirel::Data {

namespace {
template <class T>
void Register() {
  // Adapts a type's static FromJson to the loader's form: a rejected text becomes a null pointer,
  // with the reason left in `error`. A new record type needs such a FromJson and a line in
  // RegisterContentReaders.
  airside::Resources::RegisterReader<T>([](const std::string& text, std::string& error) -> std::shared_ptr<T> {
    std::optional<T> record = T::FromJson(text, error);
    return record ? std::make_shared<T>(std::move(*record)) : nullptr;
  });
}
}  // namespace

void RegisterContentReaders() {
  Register<SubGamesList>();
  Register<LevelList>();
  Register<Colors>();
  Register<Match3LevelList>();
  Register<MonetizationSettings>();
  Register<ProductsList>();
  Register<RewardPools>();
}

}  // namespace Mirel::Data
