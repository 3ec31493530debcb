#pragma once
// The reward catalogue: products (coins bundles, room decorations) with their draw weights, and the pools
// that group product IDs for the chests ("_data/products_list", "_data/reward_pools").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mirel::Data {

struct Product {
  std::string ID;
  std::string displayName;
  std::string image;  // the interface picture's name
  int weight = 1;
};

struct ProductsList {
  static constexpr const char* kPath = "_data/products_list";
  std::vector<Product> products;

  // The first product with this ID, or null.
  const Product* GetProductByID(std::string_view id) const;
  // A non-empty list of products with IDs and weights of at least 0; anything else is rejected with a reason.
  static std::optional<ProductsList> FromJson(std::string_view text, std::string& error);
};

struct RewardPool {
  std::string poolID;
  int weight = 1;
  std::vector<std::string> IDs;
};

struct RewardPools {
  static constexpr const char* kPath = "_data/reward_pools";
  std::vector<RewardPool> rewardPools;

  const RewardPool* GetPoolByID(std::string_view id) const;
  static std::optional<RewardPools> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
