// app/order_offer.h: the offer of the ordering screen, which the order form
// prints too.
#pragma once

#include "ui/screen_lines.h"

// The title and the offer, rows 3 to 15 of the ordering screen.
inline constexpr ScreenLine orderOffer[] = {
    {3, 30, "QUILLMOOR TABLES"},
    {5, 5, "You can order a working copy of this program that will allow you to obtain"},
    {6, 5, "tables that will start on any date and be calibrated for the geographic"},
    {7, 5, "center of each state."},
    {9, 5, "The program will be hard-coded to one location of your choice."},
    {11, 5, "With registration you can also re-order copies hard-coded to any"},
    {12, 5, "additional location in North America for just $10.00."},
    {14, 5, "The cost of the initial copy of the program is $30.00 which includes"},
    {15, 16, "documentation, instructions and support."},
};
