// One charge of a trailer: the truck's charge page, whose rows the trailer's
// charge shares.
TruckChargePage {
    analyticsName: "Trailer Charge"
}
