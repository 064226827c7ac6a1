// The utilities' texts taken from the language dictionary.
#include "shell/CZQGoUtils.h"

#include "shell/CZQGOLangDic.h"

// Copies the texts, so the builders do not need the dictionary afterwards.
TZQGoHtmlTexts::TZQGoHtmlTexts(const TZQGOLangDic& dic)
    : CAP_SCMDGM(dic.CAP_SCMDGM), BOC_VYDGMNTCAP_GO(dic.BOC_VYDGMNTCAP_GO),
      BOC_VYDGMNTCAP_CC(dic.BOC_VYDGMNTCAP_CC), BOC_VYDGMNTCAP_IC(dic.BOC_VYDGMNTCAP_IC),
      BOC_VYIPTERROR(dic.BOC_VYIPTERROR) {}

// Passes unit, joining word and half in that order to the overload that needs no dictionary.
QString TZQGoUtils::get_ChineseResultCaption(const TZQGOLangDic& dic, float res) {
    return get_ChineseResultCaption(res, dic.MSG_GAMEOVERCHN, dic.MSG_CHNRESPREOVER,
                                    dic.MSG_CHNRESHALF);
}
