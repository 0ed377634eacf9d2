-- wrk script for the server's load phases. Arguments: MODE RECORD DEVICES BASE THREADS KEY
--   RECORD is make_record.sh's output, DEVICES a file of "device secret" lines, BASE the first save
--   sequence number less one, THREADS wrk's thread count, KEY the API key.
--   changed    POST each device's next record version (a new counter and save-sequence every time)
--   unchanged  POST each device's record as it is stored (a player standing still)
--   get        GET each device's record
-- Devices are split between wrk's threads, so one device's saves come in order from one thread.
local threads = {}

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

local devices = {}
local mode
local base
local nextDevice = 1
local count = 0

function init(args)
  mode, base = args[1], tonumber(args[4])
  local threadCount, key = tonumber(args[5]), args[6]
  local file = assert(io.open(args[2], "rb"))
  local record = file:read("*a")
  file:close()
  local index = 0
  for line in io.lines(args[3]) do
    local device, secret = line:match("^(%S+) (%S+)$")
    if index % threadCount == id then
      local text = record:gsub("__DEVICE__", device)
      local pre, post = text:match("^(.*)__COUNTER__(.*)$")
      local headers = {["api-key"] = key, ["device-secret"] = secret, ["Content-Type"] = "application/json"}
      local entry = {device = device, pre = pre, post = post, headers = headers}
      if mode == "unchanged" then
        entry.request = wrk.format("POST", "/api/user/" .. device .. "/save", headers, pre .. "0000000000" .. post)
      elseif mode == "get" then
        entry.request = wrk.format("GET", "/api/user/" .. device, {["api-key"] = key, ["device-secret"] = secret})
      end
      table.insert(devices, entry)
    end
    index = index + 1
  end
end

function request()
  local entry = devices[nextDevice]
  nextDevice = nextDevice % #devices + 1
  if entry.request then return entry.request end
  count = count + 1
  local sequence = base + count
  entry.headers["save-sequence"] = tostring(sequence)
  return wrk.format("POST", "/api/user/" .. entry.device .. "/save", entry.headers,
                    entry.pre .. string.format("%010d", sequence) .. entry.post)
end
