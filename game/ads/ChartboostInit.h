// ChartboostInit: the Chartboost adapter, which this build does not wire to a network; its
// placement entries never show an ad.
#pragma once

#include <string>

class ChartboostInit {
 public:
  void cbInit(const std::string& /*appId*/, const std::string& /*appSignature*/) {}
};
