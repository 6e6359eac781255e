#pragma once

// Makes every type the pages use known to the page engine, under the modules
// "tms.models", "tms.controllers", "tms.items", "tms.validators", "tms.dialogs",
// "tms.utils" and "tms.enums", all at version 1.0. Called once, before the root
// document loads.
void registerTypes();

// The reason the engine gives when a page tries to create an enumeration holder.
inline constexpr char kOnlyEnumsReason[] = "Error: only enums";
