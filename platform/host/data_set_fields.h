/*
 * Gives a dataset's columns as counted objects: Fields answers lookups by index or name, and a
 * Field reads or sets one column. A Field keeps no value of its own, just the dataset and a column
 * number. Both hold a reference to the DataSet, so a field can outlive the collection it came
 * from.
 */
#pragma once
// The field collection of a dataset and its fields: views of one column of the current row.

#include "host/data_set.h"
#include "host/db_mechanism_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class Field : public rtl::InterfacedObject<IField> {
public:
  // The column is stored unchecked, so the maker must pass one the dataset has.
  Field(rtl::ComPtr<DataSet> dataSet, int column) : dataSet_(std::move(dataSet)), column_(column) {}

  void GetFieldName(std::string& name) override;
  bool IsNull() override;
  int32_t AsInteger() override;
  void AsString(std::string& text) override;
  double AsFloat() override;
  int64_t AsInt64() override;
  void SetInteger(int32_t value) override;
  void SetString(const std::string& text) override;
  void SetFloat(double value) override;
  void SetInt64(int64_t value) override;
  void SetNull() override;

private:
  rtl::ComPtr<DataSet> dataSet_;
  int column_;
};

class Fields : public rtl::InterfacedObject<IFields> {
public:
  explicit Fields(rtl::ComPtr<DataSet> dataSet) : dataSet_(std::move(dataSet)) {}

  int32_t GetCount() override;
  void GetField(int32_t index, rtl::ComPtr<IField>& field) override;
  void FindField(const std::string& name, rtl::ComPtr<IField>& field) override;
  void FieldByName(const std::string& name, rtl::ComPtr<IField>& field) override;

private:
  rtl::ComPtr<DataSet> dataSet_;
};

}  // namespace host
