-- wrk script that reads every device's record back, on one connection, one request at a time, so each
-- answer belongs to the request before it. For each device: GET (the stored record must be exactly one
-- of the versions the load posted), POST a last version, GET (it must come back byte for byte).
-- Arguments: RECORD DEVICES KEY SEQUENCE. Prints "verify: N records, M mismatches".
local devices = {}
local step = 0
mismatches = 0  -- globals, so done() can read them from the thread
checked = 0
local verifier

function setup(thread) verifier = thread end

local function escape(text)
  return (text:gsub("\\", "\\\\"):gsub('"', '\\"'))
end

function init(args)
  local file = assert(io.open(args[1], "rb"))
  local record = file:read("*a")
  file:close()
  for line in io.lines(args[2]) do
    local device, secret = line:match("^(%S+) (%S+)$")
    local pre, post = record:gsub("__DEVICE__", device):match("^(.*)__COUNTER__(.*)$")
    table.insert(devices, {device = device, pre = pre, post = post,
                           headers = {["api-key"] = args[3], ["device-secret"] = secret,
                                      ["save-sequence"] = args[4], ["Content-Type"] = "application/json"}})
  end
end

local function current() return devices[math.floor(step / 3) + 1] end

function request()
  local entry = current()
  if not entry then return wrk.format("GET", "/healthz") end
  local phase = step % 3
  if phase == 1 then
    return wrk.format("POST", "/api/user/" .. entry.device .. "/save", entry.headers,
                      entry.pre .. "9999999999" .. entry.post)
  end
  return wrk.format("GET", "/api/user/" .. entry.device, entry.headers)
end

function response(status, headers, body)
  local entry = current()
  if not entry then return end
  local phase = step % 3
  local good = status == 200
  if good and phase == 0 then
    local open, close = '{"Datas":"' .. escape(entry.pre), escape(entry.post) .. '"}'
    good = body:sub(1, #open) == open and body:sub(-#close) == close and #body == #open + 10 + #close and
           body:sub(#open + 1, #open + 10):match("^%d+$") ~= nil
  elseif good and phase == 2 then
    good = body == '{"Datas":"' .. escape(entry.pre .. "9999999999" .. entry.post) .. '"}'
    checked = checked + 1
  end
  if not good then mismatches = mismatches + 1 end
  step = step + 1
  if not current() then wrk.thread:stop() end
end

function done(summary, latency, requests)
  io.write(string.format("verify: %d records, %d mismatches\n", verifier:get("checked"), verifier:get("mismatches")))
end
