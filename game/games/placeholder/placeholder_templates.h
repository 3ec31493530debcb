#pragma once
// Templates of the behaviour-less sub-games (balance, chop, fight) and their level templates.
namespace airside::game {

void RegisterBalanceGameTemplates();
void RegisterChopGameTemplates();
void RegisterFightGameTemplates();
// All three: they stay registered for tests and trials, outside the rotation.
void RegisterPlaceholderTemplates();

}  // namespace airside::game
