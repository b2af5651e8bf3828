// thumbnail.js - a picture the maker gives ({width, height, rgba}) as an <img> with its words.
//
//   box.append(thumbnailImage(info.thumbnail, 'clip.mp4, first frame'));

export function thumbnailImage(thumbnail, alt) {
  if (!thumbnail?.width || !thumbnail?.height || !thumbnail.rgba) return null;
  const canvas = document.createElement('canvas');
  canvas.width = thumbnail.width;
  canvas.height = thumbnail.height;
  const pixels = new ImageData(new Uint8ClampedArray(thumbnail.rgba), thumbnail.width, thumbnail.height);
  canvas.getContext('2d').putImageData(pixels, 0, 0);
  const img = document.createElement('img');
  img.src = canvas.toDataURL('image/png');
  img.alt = alt;
  img.width = Math.min(120, thumbnail.width * 2);
  return img;
}

// 1234567 -> "1.2 MB"
export function sizeText(bytes) {
  if (bytes < 1000) return `${bytes} bytes`;
  if (bytes < 1e6) return `${(bytes / 1e3).toFixed(1)} kB`;
  return `${(bytes / 1e6).toFixed(1)} MB`;
}

// 83.4 -> "1 min 23 s"
export function secondsText(seconds) {
  const s = Math.round(seconds);
  return s >= 60 ? `${Math.floor(s / 60)} min ${s % 60} s` : `${(Math.round(seconds * 10) / 10)} s`;
}
