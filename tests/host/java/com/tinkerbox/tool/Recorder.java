package com.tinkerbox.tool;

import java.util.ArrayList;
import java.util.List;

// Every host call the game makes, as "Class.method(args)@thread", and the callback threads it started.
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();

    public static synchronized void record(String call) {
        calls.add(call + "@" + Thread.currentThread().getName());
    }

    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    // Runs a callback on a new host thread, the way the host's SDKs call back.
    public static synchronized void onHostThread(Runnable r) {
        Thread t = new Thread(r, "host-callback");
        threads.add(t);
        t.start();
    }

    public static void joinHostThreads() throws InterruptedException {
        List<Thread> copy;
        synchronized (Recorder.class) {
            copy = new ArrayList<>(threads);
            threads.clear();
        }
        for (Thread t : copy) t.join();
    }
}
