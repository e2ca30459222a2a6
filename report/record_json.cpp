#include "report/record_json.hpp"

#include "report/table.hpp"

namespace report {

std::string recordFieldJsonName(const zovoda::RecordField& field) {
  return std::string(field.name);
}

const zovoda::RecordField* recordFieldNamed(std::string_view jsonName) {
  for (const zovoda::RecordField& field : zovoda::kRecordFields) {
    if (recordFieldJsonName(field) == jsonName) return &field;
  }
  return nullptr;
}

nlohmann::ordered_json recordJson(const zovoda::ZovodamentRecord& record) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const zovoda::RecordField& field : zovoda::kRecordFields) {
    fields[recordFieldJsonName(field)] = jsonFigure(record.*field.member);
  }
  return fields;
}

}  // namespace report
