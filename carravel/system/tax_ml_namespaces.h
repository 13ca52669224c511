#pragma once
// The namespaces a TaxML root tag names: the tax authority's data namespace (where its schema files lie
// too) and the XML Schema instance.

namespace carravel {

inline constexpr char kTaxMlNamespace[] = "http://www.chinatax.gov.cn/dataspec/";
inline constexpr char kXmlSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace carravel
