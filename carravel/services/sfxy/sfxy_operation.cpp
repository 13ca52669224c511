/*
 * Holds the fixed rows that tell the service's shared call paths how one agreement operation
 * differs from another. A row supplies the core operation kind and schema, the collection task and
 * schema, and the error texts, while the service adds the message content and the reply reader.
 * Message makers keep references to these rows, so they have to stay objects of static lifetime.
 */
#include "carravel/services/sfxy/sfxy_operation.h"

namespace carravel::sfxy_operations {

// The collection schema is empty because that back end gets the list request as plain JSON
// members, not as an agreement message.
const SfxyOperation kList{"GetSfxyLb", "1", "HXZGZS00996Request", "TaxMLBw_HXZG_ZS_00996_Request_V1.0.xsd", "0127", "",
                          "查询三方协议异常：", "三方协议查询失败，失败原因：", "三方协议查询异常：", ""};
const SfxyOperation kProduce{"synProduceSfxy", "2", "HXZGZS00038Request", "TaxMLBw_HXZG_ZS_00038_Request_V1.0.xsd",
                             "0128", "", "生成三方协议号异常：", "生成三方协议失败，失败原因：", "生成三方协议号异常：", ""};
const SfxyOperation kSave{"synSaveSfxyxx", "3", "HXZGZS00039Request", "TaxMLBw_HXZG_ZS_00039_Request_V1.0.xsd", "0129",
                          "TaxMLBw_SBFZS_ZS_00039_Request_V1.0.xsd", "保存三方协议异常：",
                          "保存三方协议失败，失败原因：", "保存三方协议信息异常：", "保存三方协议信息反馈报文异常："};
// The task id of the update has five characters; the task table holds it so.
const SfxyOperation kUpdate{"synUpdateSfxyxx", "4", "HXZGZS00193Request", "TaxMLBw_HXZG_ZS_00193_Request_V1.0.xsd",
                            "00130", "TaxMLBw_SBFZS_ZS_00193_Request_V1.0.xsd", "更新三方协议异常：",
                            "更新三方协议失败，失败原因：", "更新三方协议异常：", "更新三方协议信息反馈报文异常："};
const SfxyOperation kCheck{"synCheckSfxy", "6", "HXZGZS00041Request", "TaxMLBw_HXZG_ZS_00041_Request_V1.0.xsd", "0131",
                           "TaxMLBw_SBFZS_ZS_00041_Request_V1.0.xsd", "验证三方协议异常：",
                           "验证三方协议失败，失败原因：", "验证三方协议信息异常：", "验证三方协议信息反馈报文异常："};
const SfxyOperation kRevoke{"synRevokeSfxy", "7", "HXZGZS00042Request", "TaxMLBw_HXZG_ZS_00042_Request_V1.0.xsd",
                            "0132", "TaxMLBw_SBFZS_ZS_00042_Request_V1.0.xsd", "撤销三方协议异常：",
                            "撤销三方协议失败，失败原因：", "撤销三方协议异常：", "撤销三方协议反馈报文异常："};
// Kinds do not follow task order: this is kind "5" with task "0133", while check is "6" with
// "0131". The collection request has no schema, yet its reply is XML, hence a reply text.
const SfxyOperation kDelete{"synDeleteSfxy", "5", "HXZGZS00040Request", "TaxMLBw_HXZG_ZS_00040_Request_V1.0.xsd",
                            "0133", "", "作废三方协议异常：", "作废三方协议失败，失败原因：", "作废三方协议号异常：",
                            "作废三方协议反馈报文异常："};

}  // namespace carravel::sfxy_operations
