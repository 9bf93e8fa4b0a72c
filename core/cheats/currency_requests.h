#pragma once
// The coin and crystal credits that the cheats raise; the currency systems apply them.
namespace Client {
struct AddCoinsRequest {
    double Value = 0;
};
struct AddCrystalRequest {
    double Value = 0;
};
}  // namespace Client
