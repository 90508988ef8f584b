// Reads and writes single keys of the general settings, for their page.
#pragma once

#include "core/Settings.h"
#include "core/Strings.h"

/// Every operation fails with E_FAIL when the repository is not available; a write, with E_INVALIDARG for an empty key.
class ZYRHumanFormixGeneralPageEdtCtl {
public:
    static ZYRSysSettingRepository* GetRepository() {
        return ZYRSysSettingRepository::GetRepository("QEVGeneralSettings");
    }

    HRESULT WriteIntAttr(const ZYRUnicodeString& key, int value);
    HRESULT WriteBoolAttr(const ZYRUnicodeString& key, bool value) { return WriteIntAttr(key, value ? 1 : 0); }
    HRESULT WriteStringAttr(const ZYRUnicodeString& key, const ZYRUnicodeString& value);

    std::optional<int> ReadIntAttr(const ZYRUnicodeString& key) const;
    /// Only a stored 1 is true.
    std::optional<bool> ReadBoolAttr(const ZYRUnicodeString& key) const;
    std::optional<std::string> ReadStringAttr(const ZYRUnicodeString& key) const;

    HRESULT GetAttrInfo(const ZYRUnicodeString& key, ZYRSettingInfo& info) const;

private:
    HRESULT Check(const ZYRUnicodeString& iAttrName) const;

    ZYRSysSettingRepository* _pSettingRep = GetRepository();
};
