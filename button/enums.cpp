/*
 * Holds the value and display name of each enumerator in constant tables and hands them out as
 * spans. The tables live as long as the program, so a span may be kept without copying.
 */
#include "button/enums.h"

namespace plinthex {

namespace {
// Listed in declaration order, not by number: the second row has value 5. Look rows up by their
// value, never by index.
constexpr Enumerator tuBiao[] = {
    {MeiYouTuBiao, "⊙0×0没有图标"},           {TuPianWeiYuZiQian, "⊙无大小限制图片位于字前"},
    {TuPianWeiYuZiShangMian, "⊙无大小限制图片位于字上面"}, {TuBiao32JuShang, "⊙32×32图标居上"},
    {TuBiao16JuZuo, "⊙16×16图标居左"},         {TuPianJuZhong, "⊙图片居中"},
    {TuPianPingPu, "⊙图片平铺"},
};
constexpr Enumerator fengGe[] = {{TianLanSe, "天蓝色"}, {GanLanLv, "橄榄绿"}, {YinSe, "银色"}};
constexpr Enumerator xuXianKuang[] = {
    {YouJiaoDianShiXianShiXuXianKuang, "有焦点时显示虚线框"},
    {YouJiaoDianShiBuXianShiXuXianKuang, "有焦点时不显示虚线框"},
};
// Value 1 comes first here, so index and value are swapped.
constexpr Enumerator lanSeKuang[] = {
    {YiZhiYouLanSeBianKuang, "是的一直有蓝色边框"},
    {JinDangHuoDeJiaoDianShiCaiYou, "仅当获得焦点时才有"},
};
constexpr Enumerator zhuangTai[] = {{LanSe, "蓝色"}, {HuangSe, "黄色"}, {BaiSe, "白色"}};
}  // namespace

std::span<const Enumerator> TuBiaoTypeEnumerators() { return tuBiao; }
std::span<const Enumerator> FengGeTypeEnumerators() { return fengGe; }
std::span<const Enumerator> XuXianKuangTypeEnumerators() { return xuXianKuang; }
std::span<const Enumerator> LanSeKuangTypeEnumerators() { return lanSeKuang; }
std::span<const Enumerator> ZhuangTaiEnumerators() { return zhuangTai; }

}  // namespace plinthex
