#include "content/CallContent.h"

#include "content/TextFields.h"

bool TCallContent::SetNumber(const std::string& Value) {
  return CheckPhoneNumber(FNumber, Value);
}

std::string TCallContent::GetCode() {
  FCode = "tel:" + DialString(FNumber);
  return FCode;
}
