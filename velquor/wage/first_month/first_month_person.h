#pragma once
// The rule both first-month wage views and their dialogs apply to a picked person: only an employee whose
// first-month wage was declared (an old wage other than -1), and only an insurance type with one, can take
// a smaller first-month wage; the others are refused with the texts below.

#include <string>

namespace velquor {

inline constexpr char kNoFirstMonthWage[] =
    "本功能适用首月非全额缴费工资调整，该职工还未申报首月缴费工资，请先至【年度缴费工资申报】功能模块申报该职工"
    "缴费工资，再通过本功能调整首月缴费工资";
inline constexpr char kNoTypeFirstMonthWage[] =
    "本功能适用首月非全额缴费工资调整，职工该险种还未申报首月缴费工资，请先至【年度缴费工资申报】功能模块申报该险种"
    "缴费工资，再通过本功能调整首月缴费工资";

// True for a person with a first-month wage; otherwise shows kNoFirstMonthWage.
bool AcceptFirstMonthPerson(double oldWage);

// The person id of a wage row or by-type person.
template <class Person>
std::string PersonIdOf(Person& person) {
  std::string id;
  person.GetPersonId(id);
  return id;
}

}  // namespace velquor
