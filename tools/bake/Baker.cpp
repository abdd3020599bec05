/*
 * Each run plans, bakes and then tidies up. Planning gives every pair of stage and input a key and
 * compares it with the one in the old manifest; jobs whose key or outputs do not match are shared
 * out among threads. Once the threads are joined, outputs without a job are deleted and a new
 * manifest is put together. FileHashes links both ends: it starts from the old manifest's file
 * entries and hands back those for the new one.
 */
#include "tools/bake/Baker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "base/Value.h"
#include "tools/bake/Glob.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

constexpr int kManifestVersion = 1;

// FNV-1a, 64 bits: enough to notice a change, and needs no library.
class Hash {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      // Through unsigned char, because a signed char above 0x7f would spread its sign over the
      // upper bits and make the hash differ between platforms.
      state_ ^= static_cast<unsigned char>(c);
      state_ *= 0x100000001b3ull;
    }
    state_ ^= 0xff;  // a separator, so that "ab" + "c" differs from "a" + "bc"
    state_ *= 0x100000001b3ull;
  }
  std::string hex() const {
    // Sixteen digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
    return text;
  }

 private:
  uint64_t state_ = 0xcbf29ce484222325ull;
};

// Content hashes of source files, reused from the last run while size and time agree.
class FileHashes {
 public:
  FileHashes(const fs::path& root, const Value& known) : root_(root), known_(known) {}

  // The first answer for an existing file is kept for the whole run, so all keys built from it
  // agree even if it is edited meanwhile. An absent file yields "missing", which no 16-digit hash
  // can equal, so the key changes once the file appears; it is not recorded.
  std::string of(const std::string& file) {
    std::lock_guard lock(mutex_);
    if (auto found = fresh_.find(file); found != fresh_.end()) return found->second["h"].text();
    std::error_code ec;
    const fs::path path = root_ / file;
    const auto size = fs::file_size(path, ec);
    if (ec) return "missing";
    const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
    const std::string stamp = std::to_string(time);
    const Value& old = known_[file];
    std::string hash;
    // A file that was touched but not changed fails this test, is read again and gets the same
    // hash, so its jobs stay up to date and only its time stamp is renewed.
    if (old["t"].text() == stamp && old["n"].integer(-1) == static_cast<int64_t>(size)) {
      hash = old["h"].text();
    } else {
      Hash h;
      h.add(readFile(path).value_or(""));
      hash = h.hex();
    }
    fresh_[file] = Value{{"t", stamp}, {"n", static_cast<int64_t>(size)}, {"h", hash}};
    return hash;
  }

  Value record() const {
    Value out = Value::record();
    for (const auto& [file, entry] : fresh_) out.set(file, entry);
    return out;
  }

 private:
  fs::path root_;
  // A reference, not a copy: the manifest must outlive this object and must not be reassigned
  // while it is in use.
  const Value& known_;
  std::map<std::string, Value> fresh_;
  std::mutex mutex_;
};

struct PlannedJob {
  const Stage* stage;
  std::string input;
  std::vector<std::string> outputs;
  std::string key;
  bool needed = true;
};

// The name is split again at its first "|" when old jobs are sorted by stage, so a stage's name
// must not contain one. An input may.
std::string jobName(const Stage& stage, const std::string& input) {
  return stage.name + "|" + input;
}

bool allExist(const fs::path& out, const std::vector<std::string>& files) {
  std::error_code ec;
  return std::all_of(files.begin(), files.end(),
                     [&](const std::string& f) { return fs::exists(out / f, ec); });
}

}  // namespace

Baker::Baker(BakeContext context, std::vector<Stage> stages)
    : context_(std::move(context)), stages_(std::move(stages)) {}

BakeReport Baker::run() {
  BakeReport report;
  const fs::path manifestFile = manifestPath(context_.out);
  const auto manifestText = readFile(manifestFile);
  Result<Value> parsed = parseJson(manifestText.value_or(""));
  Value manifest = parsed ? std::move(*parsed) : Value::record();
  // A manifest that cannot be parsed or has another version counts as empty, so every planned job
  // is baked again. Raise the version when the manifest's layout changes.
  if (manifest["version"].toInt() != kManifestVersion) manifest = Value::record();
  FileHashes hashes(context_.source, manifest["files"]);

  // Plan: every input of every stage, with the key its outputs were made under.
  std::vector<PlannedJob> plan;
  std::map<std::string, std::string> producers;  // output → job that writes it
  for (const Stage& stage : stages_) {
    if (!only_.empty() && std::find(only_.begin(), only_.end(), stage.name) == only_.end())
      continue;
    for (const std::string& input : globFiles(context_.source, stage.inputs, stage.exclude)) {
      if (stage.accepts && !stage.accepts(context_, input)) continue;
      PlannedJob job{&stage, input, stage.outputs(input), {}};
      Hash key;
      key.add(stage.name);
      // Raising a stage's version changes all its keys and so rebakes its outputs when only its
      // code has changed.
      key.add(std::to_string(stage.version));
      key.add(input);
      key.add(hashes.of(input));
      std::vector<std::string> reads = stage.shared;
      if (stage.depends) {
        const auto more = stage.depends(context_, input);
        reads.insert(reads.end(), more.begin(), more.end());
      }
      // Sorted, so that the order in which a stage lists its dependencies does not affect the key.
      std::sort(reads.begin(), reads.end());
      for (const std::string& file : reads) {
        key.add(file);
        key.add(hashes.of(file));
      }
      job.key = key.hex();
      for (const std::string& output : job.outputs) {
        // emplace leaves an existing entry alone, so the message names the first job to claim the
        // output.
        const auto [at, fresh] = producers.emplace(output, jobName(stage, input));
        if (!fresh)
          report.errors.push_back(concat({input, ": writes ", output, ", as does ", at->second}));
      }
      const Value& last = manifest["jobs"][jobName(stage, input)];
      // A matching key is not enough: an output deleted by hand also brings its job back.
      job.needed = last["key"].text() != job.key || !allExist(context_.out, job.outputs);
      plan.push_back(std::move(job));
    }
  }
  // Two jobs writing one file would race in the threads below. Stopping here leaves both the
  // outputs and the manifest as they were.
  if (!report.ok()) return report;

  // Bake what changed, in parallel.
  std::vector<PlannedJob*> work;
  // From here on work and failed hold addresses of elements of the plan, so nothing may be added
  // to it.
  for (PlannedJob& job : plan) {
    if (job.needed) {
      work.push_back(&job);
    } else {
      ++report.upToDate;
    }
  }
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::set<const PlannedJob*> failed;
  const auto worker = [&] {
    // Each fetch of the atomic counter hands out an index once, so no two threads get the same
    // job.
    for (size_t i = next++; i < work.size(); i = next++) {
      PlannedJob& job = *work[i];
      BakeJob bakeJob{context_, job.input, job.outputs};
      std::error_code ec;
      for (const std::string& output : job.outputs) {
        fs::create_directories((context_.out / output).parent_path(), ec);
      }
      const Status status = job.stage->bake(bakeJob);
      // Taken only after the bake, so that stages run side by side; it guards the report, the
      // failed set and the log line.
      std::lock_guard lock(mutex);
      if (!status) {
        report.errors.push_back(job.input + ": " + status.error());
        failed.insert(&job);
      } else {
        ++report.baked;
        if (verbose_)
          std::fprintf(stderr, "bake: %s %s\n", job.stage->name.c_str(), job.input.c_str());
      }
    }
  };
  // Never more threads than jobs: with 8 allowed and 3 to do, two are started and the calling
  // thread is the third. With nothing to do, the caller alone runs through an empty loop.
  const int threads = std::clamp(jobs_, 1, std::max(1, static_cast<int>(work.size())));
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  // Stages left out of this run keep what they made.
  Value jobs = Value::record();
  std::set<std::string> current;
  for (const auto& [name, job] : manifest["jobs"].fields()) {
    const std::string stage = name.substr(0, name.find('|'));
    const bool known = std::any_of(stages_.begin(), stages_.end(),
                                   [&](const Stage& s) { return s.name == stage; });
    const bool included = only_.empty() || std::count(only_.begin(), only_.end(), stage) > 0;
    // Jobs of a stage that exists but was not selected are carried over with their outputs. Those
    // of a stage no longer in the list are not, so their outputs are removed below.
    if (!known || included) continue;
    jobs.set(name, job);
    for (const Value& output : job["outputs"].items()) current.insert(output.text());
  }
  // Outputs nobody writes any more go.
  for (const PlannedJob& job : plan) current.insert(job.outputs.begin(), job.outputs.end());
  for (const auto& [name, job] : manifest["jobs"].fields()) {
    for (const Value& output : job["outputs"].items()) {
      if (current.count(output.text())) continue;
      std::error_code ec;
      if (fs::remove(context_.out / output.text(), ec)) ++report.removed;
    }
  }

  for (const PlannedJob& job : plan) {
    // Without an entry the job has no key to match next time and is tried again.
    if (failed.count(&job)) continue;
    Value outputs = Value::list();
    for (const std::string& output : job.outputs) outputs.push(output);
    jobs.set(jobName(*job.stage, job.input), Value{{"key", job.key}, {"outputs", outputs}});
  }
  Value fresh{{"version", kManifestVersion}, {"files", hashes.record()}, {"jobs", jobs}};
  // When nothing differs the manifest is not written, which leaves its time stamp alone.
  if (!(fresh == manifest)) {
    std::error_code ec;
    fs::create_directories(manifestFile.parent_path(), ec);
    writeFileAtomically(manifestFile, toJson(fresh, 1));
  }
  return report;
}

}  // namespace hm::bake
