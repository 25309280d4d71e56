// SPDX-License-Identifier: MIT
// `firmware info FILE`: what an image file holds, or why it is rejected.
#include "Commands.h"
#include "Console.h"
#include "FirmwareImage.h"
#include "FirmwareVersion.h"
#include "Json.h"
#include "Output.h"
#include "Words.h"

#include <iostream>

namespace tlx27nctl {
namespace {

// Reads an image file, has it inspected, and reports the findings as text or JSON members.
// RunFirmwareInfo drives both writers from one ImageInfo, so they agree on the verdict. The tag
// decides how much is shown: without one, the text keeps only the file and verdict lines, and the
// JSON members taken from the header become null.
void PrintText(const std::string& path, const ImageInfo& info) {
    std::cout << "File:     " << path << " (" << info.fileSize << " bytes)\n";
    if (info.tag) {
        std::cout << "Tag:      " << *info.tag << "\n"
                  << "Type:     "
                  << (info.type < 0 ? std::string("unknown")
                                    : std::to_string(info.type) + " (" + info.product + ")")
                  << "\n"
                  << "Version:  " << info.versionText << " ("
                  << tlx27n::FormatVersion(tlx27n::ParseVersion(info.versionText)) << ")\n"
                  << "Size:     " << info.imageSize << " bytes (image), payload "
                  << info.payloadSize << " bytes\n"
                  << "Storage:  " << info.storage << "\n"
                  << "CRC:      " << Hex(info.crc, 4) << "\n";
    }
    std::cout << (info.forThisUnit ? "Valid TLX-27N firmware image." : "Rejected: " + info.error)
              << std::endl;
}

// Every member, null where the file does not have it.
void WriteInfo(JsonWriter& j, const std::string& path, const ImageInfo* info) {
    // True only with a non-null info, so the lines below may dereference it once they have tested
    // this.
    const bool header = info && info->tag;
    j.Member("file", path).Key("file_size");
    // Both branches write a value, because the key is already out and needs exactly one.
    info ? j.Int(static_cast<int64_t>(info->fileSize)) : j.Null();
    j.Member("valid", info && info->forThisUnit);
    j.Member("tag", info ? info->tag : std::nullopt);
    j.Key("type");
    // A negative type means unknown: null here and for the product, "unknown" in the text.
    header && info->type >= 0 ? j.Int(info->type) : j.Null();
    j.Key("product");
    header && info->type >= 0 ? j.Enumeration(info->productId, info->product) : j.Null();
    j.Key("version");
    header ? j.String(info->versionText) : j.Null();
    j.Key("version_number");
    header ? j.Number(tlx27n::VersionNumber(tlx27n::ParseVersion(info->versionText))) : j.Null();
    j.Key("image_size");
    // A size of 0 also gives null, though the text prints it as 0.
    header && info->imageSize ? j.Int(info->imageSize) : j.Null();
    j.Key("payload_size");
    header ? j.Int(info->payloadSize) : j.Null();
    j.Key("storage");
    header ? j.Enumeration(info->storageId, info->storage) : j.Null();
    j.Key("crc");
    header ? j.Int(info->crc) : j.Null();
}

} // namespace

int RunFirmwareInfo(const Invocation& inv, Output& out) {
    const std::string& path = inv.operands[0];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadImageFile(path, bytes, error)) {
        // An unreadable file still gets the full set of members, all null but the path and a false
        // "valid", before the failure is reported.
        WriteInfo(out.Members(), path, nullptr);
        return out.Fail(kExitBadFile, error);
    }
    tlx27n::CFirmFile firm;
    const ImageInfo info = InspectImage(bytes, firm);
    if (!out.Json()) {
        PrintText(path, info);
    }
    WriteInfo(out.Members(), path, &info);
    // A rejected image ends with the same exit code as an unreadable file, but its members hold
    // what was found.
    return info.forThisUnit ? kExitOk : out.Fail(kExitBadFile, path + ": " + info.error);
}

} // namespace tlx27nctl
