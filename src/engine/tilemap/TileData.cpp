/*
 * Turns the text of a layer's data element into exactly `count` raw 32-bit tile ids, or an error.
 * decodeTileData picks the path from the encoding and compression attributes: child elements,
 * comma separated text, or base64, which goes through decodeBase64, through inflateData when
 * compressed, and then through fromBytes. Whatever the path, the number of ids must match `count`,
 * so a caller can index the result by row and column without another length check.
 */
#include "engine/tilemap/TileData.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <pugixml.hpp>

namespace hm {
namespace {

constexpr std::array<int8_t, 256> kBase64Table = [] {
  std::array<int8_t, 256> table{};
  // Characters outside the alphabet keep -1, which no real value (0 to 63) can equal, so one
  // lookup both decodes and validates. 'A' gives 0 and '/' gives 63.
  table.fill(-1);
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
  return table;
}();

// A compressed layer never inflates beyond this, whatever its header claims.
constexpr size_t kMaxInflated = 64u << 20;

bool isBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

Result<std::vector<uint32_t>> fromBytes(const std::string& bytes, size_t count) {
  if (bytes.size() != count * 4) {
    return fail("data has " + std::to_string(bytes.size() / 4) + " tiles, expected " +
                std::to_string(count));
  }
  std::vector<uint32_t> ids(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + i * 4);
    // Put together byte by byte, so neither the host's byte order nor the buffer's alignment
    // matters: 01 00 00 80 becomes 0x80000001.
    ids[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  return ids;
}

Result<std::vector<uint32_t>> fromCsv(std::string_view text, size_t count) {
  std::vector<uint32_t> ids;
  ids.reserve(count);
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    // A comma or blanks after the last number end the list here; an empty field between two commas
    // goes on and fails as a bad id.
    if (pos == text.size()) break;
    const size_t end = std::min(text.find(',', pos), text.size());
    std::string_view field = text.substr(pos, end - pos);
    while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
    uint32_t id = 0;
    const auto [last, ec] = std::from_chars(field.data(), field.data() + field.size(), id);
    // from_chars stops at the first character it can't use, so the second test refuses "12x"; a
    // value above 4294967295 comes back as an error code.
    if (ec != std::errc() || last != field.data() + field.size()) {
      return fail("data has a bad tile id \"" + std::string(field) + "\" at tile " +
                  std::to_string(ids.size() + 1));
    }
    ids.push_back(id);
    pos = end + 1;
  }
  if (ids.size() != count) {
    return fail("data has " + std::to_string(ids.size()) + " tiles, expected " +
                std::to_string(count));
  }
  return ids;
}

Result<std::vector<uint32_t>> fromElements(const pugi::xml_node& data, size_t count) {
  std::vector<uint32_t> ids;
  ids.reserve(count);
  for (const pugi::xml_node tile : data.children("tile")) {
    // An element without a gid counts as 0, an empty cell, and so still keeps its place in the
    // grid.
    ids.push_back(tile.attribute("gid").as_uint(0));
  }
  if (ids.size() != count) {
    return fail("data has " + std::to_string(ids.size()) + " tiles, expected " +
                std::to_string(count));
  }
  return ids;
}

}  // namespace

Result<std::string> decodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t buffer = 0;
  int bits = 0;
  size_t padding = 0;
  for (const char c : text) {
    if (isBlank(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int8_t value = kBase64Table[static_cast<uint8_t>(c)];
    if (value < 0 || padding > 0) return fail("data is not valid base64");
    // Each character adds 6 bits, and a byte is taken off the top as soon as 8 are waiting. For
    // "AQ==", 'A' (0) and 'Q' (16) make 12 bits: the upper 8 give byte 1 and the last 4 are
    // dropped.
    buffer = (buffer << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  if (padding > 2) return fail("data is not valid base64");
  return out;
}

Result<std::string> inflateData(std::string_view compressed) {
  z_stream stream{};
  // 15 window bits, +32: take a zlib or a gzip header, whichever is there.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return fail("cannot start decompression");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  std::array<char, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    // Tested after each chunk, so the output passes the limit by at most one chunk. Setting an
    // error status, rather than returning, still leads to inflateEnd, and it also overrides a
    // stream that ended in this very chunk.
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended early
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return fail("data does not decompress");
  return out;
}

Result<std::vector<uint32_t>> decodeTileData(const pugi::xml_node& data, size_t count) {
  if (data.child("chunk")) return fail("data is split in chunks (an infinite map)");
  const std::string_view encoding = data.attribute("encoding").as_string();
  const std::string_view compression = data.attribute("compression").as_string();
  if (encoding.empty()) {
    if (!compression.empty()) return fail("data is compressed but not encoded");
    return fromElements(data, count);
  }
  if (encoding == "csv") return fromCsv(data.text().get(), count);
  if (encoding != "base64")
    return fail("data has the unknown encoding \"" + std::string(encoding) + "\"");
  auto bytes = decodeBase64(data.text().get());
  if (!bytes) return fail(bytes.error());
  if (compression.empty()) return fromBytes(*bytes, count);
  if (compression != "zlib" && compression != "gzip") {
    return fail("data has the unsupported compression \"" + std::string(compression) + "\"");
  }
  auto inflated = inflateData(*bytes);
  if (!inflated) return fail(inflated.error());
  return fromBytes(*inflated, count);
}

}  // namespace hm
