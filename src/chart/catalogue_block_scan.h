// The scan of one catalogue file by blocks, shared by the star and the deep-sky phases:
// records are read a stream buffer's worth at a time (one read a block), each block's
// records are reduced and projected on the shared work pool, and the plot thread takes the
// blocks in file order and draws record by record. The chart is therefore the one a
// record-by-record scan draws, and the drawing routine is the only place that touches the
// presentation space, the refresh countdowns and the messages.
//
// Threads: `prepare` runs on worker threads, any number at a time, and may read only
// values that nothing changes during the scan (the pass's fixed settings, projection and
// reductions); `draw` and `block_done` run on the calling (plot) thread, in file order.
#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <vector>

#include "catalog/catalogue_file.h"
#include "pm/dos/work_pool.h"

namespace vespra::chart {

// Scans the stream from its position to the end of the file or until `draw` returns
// false. `prepare(const unsigned char* record)` gives the Prepared value of a record;
// `draw(const unsigned char* record, const Prepared&)` draws it and returns whether the
// scan goes on; `block_done()` follows each block's last record drawn (and an early end).
// `past_window(const unsigned char* record)` tells from a record's catalogue right
// ascension that the scan most likely ends within it: no more blocks are read ahead then
// (one is still read whenever none is left), which only saves reading. A block read that
// ends inside a record marks the stream damaged when the scan reaches that point.
template <class Prepared, class Prepare, class Draw, class BlockDone, class PastWindow>
void scan_catalogue_blocks(catalog::CatalogueStream& stream, int record_length, Prepare&& prepare, Draw&& draw,
                           BlockDone&& block_done, PastWindow&& past_window) {
    struct Block {
        std::vector<unsigned char> bytes;
        std::size_t count = 0;
        bool cut_short = false;  // the read ended inside a record: the file is damaged
        std::vector<Prepared> prepared;
        std::future<void> ready;  // `prepared` is complete
    };
    const auto length = static_cast<std::size_t>(record_length);
    const std::size_t per_block = catalog::records_per_block(record_length);
    if (per_block == 0) return;
    pm::WorkPool& pool = pm::shared_work_pool();
    const std::size_t in_flight = 2 * static_cast<std::size_t>(pool.workers()) + 1;
    std::deque<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<Block>> spare;  // drawn blocks, their memory reused
    // Every block still queued is waited for before the blocks go, on every way out.
    struct WaitForAll {
        std::deque<std::unique_ptr<Block>>& blocks;
        ~WaitForAll() {
            for (auto& b : blocks)
                if (b->ready.valid()) b->ready.wait();
        }
    } wait_for_all{blocks};
    bool file_ended = false;
    bool window_passed = false;
    auto read_ahead = [&] {
        while (!file_ended && (blocks.empty() || (!window_passed && blocks.size() < in_flight))) {
            std::unique_ptr<Block> block;
            if (spare.empty()) {
                block = std::make_unique<Block>();
                block->bytes.resize(per_block * length);
            } else {
                block = std::move(spare.back());
                spare.pop_back();
            }
            block->count = catalog::read_record_block(stream, record_length, block->bytes.data(), per_block,
                                                      block->cut_short);
            if (block->count < per_block) file_ended = true;
            // An empty block is kept only to carry a cut record to the scan.
            if (block->count == 0 && !block->cut_short) break;
            if (block->count > 0) window_passed = past_window(block->bytes.data() + (block->count - 1) * length);
            Block* b = block.get();
            b->ready = pool.submit([b, length, &prepare] {
                b->prepared.resize(b->count);
                for (std::size_t i = 0; i < b->count; ++i) b->prepared[i] = prepare(b->bytes.data() + i * length);
            });
            blocks.push_back(std::move(block));
        }
    };
    for (;;) {
        read_ahead();
        if (blocks.empty()) return;
        Block& block = *blocks.front();
        block.ready.get();
        for (std::size_t i = 0; i < block.count; ++i) {
            if (!draw(block.bytes.data() + i * length, block.prepared[i])) {
                block_done();
                return;
            }
        }
        block_done();
        // The scan went through every record of a block that ended inside a record.
        if (block.cut_short) stream.mark_damaged();
        spare.push_back(std::move(blocks.front()));
        blocks.pop_front();
    }
}

}  // namespace vespra::chart
