#pragma once
#include "button/plinthex_export.h"

#include <cstdint>
#include <span>

namespace plinthex {

// The enumerations of the button library. moc and many tools reject Chinese identifiers, so the
// C++ names are pinyin; the Chinese names stay as the enumerators' names and description texts.

// 图标type: lay-out of icon and caption (property 图).
enum TuBiaoType : std::int32_t {
    MeiYouTuBiao = 0,            // ⊙0×0没有图标
    TuPianWeiYuZiQian = 5,       // ⊙无大小限制图片位于字前
    TuPianWeiYuZiShangMian = 6,  // ⊙无大小限制图片位于字上面
    TuBiao32JuShang = 2,         // ⊙32×32图标居上
    TuBiao16JuZuo = 1,           // ⊙16×16图标居左
    TuPianJuZhong = 3,           // ⊙图片居中
    TuPianPingPu = 4,            // ⊙图片平铺
};

// 风格type: colour scheme (property 风格).
enum FengGeType : std::int32_t {
    TianLanSe = 0,  // 天蓝色
    GanLanLv = 1,   // 橄榄绿
    YinSe = 2,      // 银色
};

// 虚线框type: dotted focus rectangle (property 虚线框).
enum XuXianKuangType : std::int32_t {
    YouJiaoDianShiXianShiXuXianKuang = 0,    // 有焦点时显示虚线框
    YouJiaoDianShiBuXianShiXuXianKuang = 1,  // 有焦点时不显示虚线框
};

// 蓝色框type: look without focus (property 蓝色框).
enum LanSeKuangType : std::int32_t {
    YiZhiYouLanSeBianKuang = 1,      // 是的一直有蓝色边框
    JinDangHuoDeJiaoDianShiCaiYou = 0,  // 仅当获得焦点时才有
};

// 状态: image set shown by changeit.
enum ZhuangTai : std::int32_t {
    LanSe = 0,   // 蓝色: focus look
    HuangSe = 1, // 黄色: hover look
    BaiSe = 2,   // 白色: normal look
};

// One enumerator as the library declares it; its name is also its description text.
struct Enumerator {
    std::int32_t value;
    const char* name;  // UTF-8
};

// The enumerators of each type in declaration order, for a property browser.
PLINTHEX_EXPORT std::span<const Enumerator> TuBiaoTypeEnumerators();
PLINTHEX_EXPORT std::span<const Enumerator> FengGeTypeEnumerators();
PLINTHEX_EXPORT std::span<const Enumerator> XuXianKuangTypeEnumerators();
PLINTHEX_EXPORT std::span<const Enumerator> LanSeKuangTypeEnumerators();
PLINTHEX_EXPORT std::span<const Enumerator> ZhuangTaiEnumerators();

}  // namespace plinthex

namespace plinthex {

// Description texts the property browser shows for two of the look properties.
inline constexpr char XuXianKuangDescription[] = "一般windows里面在点击按钮时都有虚线框，如果嫌它不好看，可以去掉。";
inline constexpr char LanSeKuangDescription[] = "一直有蓝色边框的，适用于 默认 的按钮，即按下 回车 即确定 的按钮";

}  // namespace plinthex
