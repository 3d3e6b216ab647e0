/*
 * Opens, reads and closes binary catalogue files through buffered stdio, and decodes their header
 * and blocks of records. Open streams share one static buffer, guarded by an atomic flag:
 * whichever stream sets the flag holds the buffer until it closes, and the others allocate their
 * own. A caller opens a stream, has the header checked against the file size, which leaves the
 * position at the first record, and then reads record blocks in sequence.
 */
#include "catalog/catalogue_file.h"

#include <sys/stat.h>

#include <atomic>
#include <new>
#include <utility>

#include "pm/dos/file_search.h"

namespace vespra::catalog {
namespace {

// The one buffer that catalogue streams share; `shared_buffer_taken` says whether an open
// stream holds it.
alignas(64) char shared_buffer[catalogue_buffer_bytes];
std::atomic<bool> shared_buffer_taken{false};

}  // namespace

// Emptying the source matters: its destructor still runs, and must neither close the file nor free
// a buffer that now belongs to this stream.
CatalogueStream::CatalogueStream(CatalogueStream&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      owns_shared_buffer_(std::exchange(other.owns_shared_buffer_, false)),
      read_damaged_(std::exchange(other.read_damaged_, false)),
      own_buffer_(std::exchange(other.own_buffer_, nullptr)) {}

CatalogueStream& CatalogueStream::operator=(CatalogueStream&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        owns_shared_buffer_ = std::exchange(other.owns_shared_buffer_, false);
        read_damaged_ = std::exchange(other.read_damaged_, false);
        own_buffer_ = std::exchange(other.own_buffer_, nullptr);
    }
    return *this;
}

CatalogueStream::~CatalogueStream() { close(); }

void CatalogueStream::close() {
    // fclose comes before either buffer is given up, because stdio may use the buffer until then.
    // Clearing the flag earlier would let another stream take a buffer still in use.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (owns_shared_buffer_) shared_buffer_taken.store(false, std::memory_order_release);
    owns_shared_buffer_ = false;
    delete[] own_buffer_;
    own_buffer_ = nullptr;
}

bool CatalogueStream::seek(std::int64_t offset) {
    if (!file_ || offset < 0) return false;
    return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::size_t CatalogueStream::read(void* out, std::size_t bytes) {
    if (!file_ || bytes == 0) return 0;
    const std::size_t got = fread_unlocked(out, 1, bytes, file_);
    // Zero bytes without an error is a normal end of file. With 14 bytes asked, getting 5 sets the
    // flag, getting 0 at the end does not.
    if (got < bytes && (got > 0 || ferror_unlocked(file_))) read_damaged_ = true;
    return got;
}

std::size_t CatalogueStream::read_unjudged(void* out, std::size_t bytes, bool& failed) {
    failed = false;
    if (!file_ || bytes == 0) return 0;
    const std::size_t got = fread_unlocked(out, 1, bytes, file_);
    if (got < bytes && ferror_unlocked(file_)) failed = true;
    return got;
}

std::int64_t CatalogueStream::size_bytes() {
    if (!file_) return -1;
    struct stat st {};
    if (::fstat(fileno_unlocked(file_), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

CatalogueStream open_catalogue_file(const std::filesystem::path& path) {
    CatalogueStream s;
    if (path.empty()) return s;
    std::FILE* f = pm::open_regular_file(path);
    if (!f) return s;
    s.file_ = f;
    bool expected = false;
    char* buffer = nullptr;
    if (shared_buffer_taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        s.owns_shared_buffer_ = true;
        buffer = shared_buffer;
    } else {
        s.own_buffer_ = new (std::nothrow) char[catalogue_buffer_bytes];
        buffer = s.own_buffer_;
    }
    // setvbuf has to precede the first read. If the allocation failed, the stream still works with
    // stdio's default buffer.
    if (buffer) std::setvbuf(f, buffer, _IOFBF, catalogue_buffer_bytes);
    return s;
}

std::optional<CatalogueHeader> read_catalogue_header(CatalogueStream& stream) {
    unsigned char b[catalogue_header_bytes];
    if (!stream.seek(0) || !stream.read_exact(b, sizeof b)) return std::nullopt;
    return CatalogueHeader{decode_int32(b), decode_int16(b + 4), decode_int16(b + 6)};
}

std::size_t read_record_block(CatalogueStream& stream, int record_length, unsigned char* out,
                              std::size_t max_records, bool& cut_short) {
    cut_short = false;
    if (record_length <= 0 || max_records == 0) return 0;
    const auto length = static_cast<std::size_t>(record_length);
    bool failed = false;
    const std::size_t got = stream.read_unjudged(out, max_records * length, failed);
    // With 14-byte records, 33 bytes read give 2 whole records and 5 left over, so the block is
    // cut short.
    if (failed || got % length != 0) cut_short = true;
    return got / length;
}

std::optional<CatalogueHeader> read_fitting_catalogue_header(CatalogueStream& stream, int record_length) {
    const std::optional<CatalogueHeader> header = read_catalogue_header(stream);
    if (!header || header->record_count < 0 || record_length <= 0) return std::nullopt;
    const std::int64_t size = stream.size_bytes();
    // For 100 records of 14 bytes the size must be 1408. An unknown size of -1 never matches,
    // since the offset is at least 8.
    if (size != record_offset(header->record_count, record_length)) return std::nullopt;
    return header;
}

}  // namespace vespra::catalog
