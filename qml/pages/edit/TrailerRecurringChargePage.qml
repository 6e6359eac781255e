// The plan of a trailer's charges: the truck's plan page, whose rows and
// frequency rules the trailer's plan shares.
TruckRecurringChargePage {
    analyticsName: "Trailer Recurring Charge"
}
