/*
 * Maps errno values to short Chinese reasons, several related codes sharing one wording, and
 * builds the write-failure sentence from a path and that reason. Any code not listed, 0 included,
 * gets the general reason.
 */
#include "fileio/error_reason.h"

#include <cerrno>

namespace zel {

std::string systemErrorReason(int e)
{
    switch (e) {
    case EACCES:
    case EPERM: return "没有权限";
    case ENOENT:
    case ENOTDIR: return "文件或文件夹不存在";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "磁盘已满";
    case EROFS: return "磁盘是只读的";
    case EISDIR: return "这是一个文件夹";
    case ENODEV:
    case ENXIO: return "这不是普通文件";
    case EFBIG: return "文件超出了大小限制";
    case ENAMETOOLONG: return "文件名太长";
    case ELOOP: return "符号链接太多";
    case EIO: return "读写设备时出错";
    case EBUSY:
    case ETXTBSY: return "文件正被使用";
    default: return "系统无法完成这一操作";
    }
}

std::string writeFailureMessage(const std::string& path, int errorNumber)
{
    return "无法写入文件 " + path + "：" + systemErrorReason(errorNumber) + "。";
}

}  // namespace zel
