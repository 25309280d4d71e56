// `firmware info FILE`: what an image file holds, or why it is rejected.
#include "Commands.h"
#include "Console.h"
#include "FirmwareImage.h"
#include "Json.h"
#include "Version.h"
#include "Words.h"

#include <iostream>

namespace tlx27nctl {
namespace {

void PrintText(const std::string& path, const ImageInfo& info) {
    std::cout << "File:     " << path << " (" << info.fileSize << " bytes)\n";
    if (info.tag) {
        std::cout << "Tag:      " << *info.tag << "\n"
                  << "Type:     "
                  << (info.type < 0 ? std::string("unknown")
                                    : std::to_string(info.type) + " (" + info.product + ")")
                  << "\n"
                  << "Version:  " << info.versionText << " ("
                  << FormatVersion(ParseVersion(info.versionText)) << ")\n"
                  << "Size:     " << info.imageSize << " bytes (image), payload "
                  << info.payloadSize << " bytes\n"
                  << "Storage:  " << info.storage << "\n"
                  << "CRC:      " << Hex(info.crc, 4) << "\n";
    }
    std::cout << (info.forThisUnit ? "Valid TLX-27N firmware image." : "Rejected: " + info.error)
              << std::endl;
}

void PrintJsonInfo(const std::string& path, const ImageInfo& info) {
    JsonWriter j;
    j.BeginObject().Member("file", path).Member("file_size", info.fileSize);
    j.Member("valid", info.forThisUnit);
    j.Key("error");
    info.forThisUnit ? j.Null() : j.String(info.error);
    j.Member("tag", info.tag);
    if (info.tag) {
        j.Key("type");
        info.type < 0 ? j.Null() : j.Int(info.type);
        j.Member("product", info.product)
            .Member("version", info.versionText)
            .Member("version_number", FormatVersion(ParseVersion(info.versionText)))
            .Member("image_size", info.imageSize)
            .Member("payload_size", info.payloadSize)
            .Member("storage", info.compressed             ? "compressed"
                               : info.storage == "unknown" ? "unknown"
                                                           : "stored")
            .Member("crc", Hex(info.crc, 4));
    } else {
        for (const char* key : {"type", "product", "version", "version_number", "image_size",
                                "payload_size", "storage", "crc"}) {
            j.Key(key).Null();
        }
    }
    j.EndObject();
    PrintJson(j);
}

} // namespace

int RunFirmwareInfo(const Invocation& inv) {
    const std::string& path = inv.operands[0];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadImageFile(path, bytes, error)) {
        Error(error);
        return kExitBadFile;
    }
    tlx27n::CFirmFile firm;
    const ImageInfo info = InspectImage(bytes, firm);
    inv.options.json ? PrintJsonInfo(path, info) : PrintText(path, info);
    return info.forThisUnit ? kExitOk : kExitBadFile;
}

} // namespace tlx27nctl
