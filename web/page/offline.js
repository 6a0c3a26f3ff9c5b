// The page offline: the service worker (service_worker.js) keeps its files
// and serves them without network. A build it has not seen takes over on the
// next visit; the page then tells so through onUpdated().
export function keepOffline(onUpdated) {
  if (!('serviceWorker' in navigator))
    return;
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating)
      onUpdated();
  });
  // Where it is refused (a private window, a host without HTTPS), the page
  // simply needs the network.
  navigator.serviceWorker.register('service_worker.js').catch(() => { });
}
