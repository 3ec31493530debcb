#pragma once
// The gate level: spawns the queue of five travellers, checks the typed number against the front
// traveller's pass and moves the queue up until enough travellers have boarded.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/flow/routine.h"
#include "engine/render/text_mesh.h"
#include "game/core/level.h"

namespace airside::game {

class Ticket;
class TicketControlButton;
class TicketControlGame;
class TicketControlPassenger;
class TicketSuccessPanelControl;

class TicketControlLevel : public Mirel::Runtime::Level {
 public:
  static constexpr int kQueueLength = 5;
  static constexpr int kMostToAccept = 3;

  Ref<Ticket> ticket;
  // Only its length matters: the checked index advances while below it.
  std::vector<Ref<TicketControlPassenger>> passengers;
  Ref<TextMesh> screenText;
  int passengerIndex = 0;
  std::vector<Ref<Transform>> passengerPositions;
  Ref<Transform> passengerFinalPosition;
  Ref<Transform> passengerCasePosition;
  Ref<Transform> ticketStartPos;
  Ref<Transform> ticketFinalPos;
  std::vector<Ref<Transform>> myPassenngers;
  Ref<TicketControlGame> game;
  Ref<TicketControlButton> enterButton;
  int loop = 0;

  static TicketControlLevel* current();

  void SetLevelVariables();
  void CreatePassengers();
  // Whether a traveller of this template already stands in the queue.
  bool CheckMyPassengers(const std::string& passengerTemplate) const;
  void SetTicketTexts();
  void CheckTicket();
  Routine ContinueAfterAnim();
  Routine LoseAnim();
  void ContinueGame();

  // How many travellers must board for a win: loop + 1, at most three.
  int PassengersToAccept() const;
  // The indicator row of this level, or null without a panel.
  TicketSuccessPanelControl* IndicatorRow() const;
  // The traveller at the desk who has not boarded yet, or null.
  TicketControlPassenger* FrontPassenger() const;
};

}  // namespace airside::game
