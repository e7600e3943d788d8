// The ad manager's settings from the build's settings file: its spacings, the networks'
// identifiers and the network in each slot. Call before the manager starts.
#pragma once

class ManagerAds;

void ApplyAdSettings(ManagerAds& ads);
